/*
 * Passes booleans through the integer store; the default is converted the same way, so it comes
 * back unchanged.
 */
#include "Utilities/PlayerPrefsEx.h"

#include "engine/platform/PlayerPrefs.h"

void PlayerPrefsEx::SetBool(const std::string& key, bool value) {
    engine::PlayerPrefs::setInt(key, value ? 1 : 0);
}

bool PlayerPrefsEx::GetBool(const std::string& key, bool defaultValue) {
    return engine::PlayerPrefs::getInt(key, defaultValue ? 1 : 0) == 1;
}

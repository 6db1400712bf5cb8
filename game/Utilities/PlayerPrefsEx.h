#pragma once
// Booleans in the preference store, as the integers 1 and 0.
#include <string>

class PlayerPrefsEx {
public:
    static void SetBool(const std::string& key, bool value);
    // True exactly when the stored integer is 1; defaultValue stands in for a missing key.
    static bool GetBool(const std::string& key, bool defaultValue);
};

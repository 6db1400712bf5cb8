/*
 * Ties the configuration's members to the names its data uses, so that the stored values can reach
 * the fields the game reads.
 */
#include "UserConfig/GameConfigurationScriptableObject.h"

#include "engine/scene/Fields.h"

void GameConfigurationScriptableObject::reflect(engine::Reflector<GameConfigurationScriptableObject>& r) {
    using G = GameConfigurationScriptableObject;
    // The strings are the keys: renaming a member leaves the data readable, while renaming a
    // string has to be matched in the data.
    r.field("disableCoreBootstrapping", &G::disableCoreBootstrapping)
        .field("logMessagesInGameView", &G::logMessagesInGameView)
        .field("internetConnectionRequired", &G::internetConnectionRequired)
        .field("internetConnectionRetryInterval", &G::internetConnectionRetryInterval)
        .field("generate204BaseAddress", &G::generate204BaseAddress)
        .field("connectTestBaseAddress", &G::connectTestBaseAddress)
        .field("discordInvitationCode", &G::discordInvitationCode)
        .field("en2ruFontSizeMul", &G::en2ruFontSizeMul);
}

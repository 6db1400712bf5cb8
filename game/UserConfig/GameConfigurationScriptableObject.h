#pragma once
// The game's configuration, kept among the resources as "Settings/GameConfiguration".
// Every value comes from the data; nothing changes it at run time.
#include "engine/core/Reflection.h"
#include "engine/scene/Resources.h"

#include <string>

class GameConfigurationScriptableObject : public engine::DataAsset {
public:
    bool disableCoreBootstrapping = false;
    bool logMessagesInGameView = false;
    bool internetConnectionRequired = false;
    float internetConnectionRetryInterval = 0.0f; // seconds of real time
    std::string discordInvitationCode;
    float en2ruFontSizeMul = 0.0f;

    static void reflect(engine::Reflector<GameConfigurationScriptableObject>& r);
};

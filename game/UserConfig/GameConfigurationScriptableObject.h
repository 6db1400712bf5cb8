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
    // Scheme and host of the connectivity probes' endpoints ("/generate_204", "/connecttest.txt").
    std::string generate204BaseAddress;
    std::string connectTestBaseAddress;
    std::string discordInvitationCode;
    float en2ruFontSizeMul = 0.0f;

    static void reflect(engine::Reflector<GameConfigurationScriptableObject>& r);
};

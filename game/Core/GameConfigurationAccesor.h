#pragma once
// Hands the configuration asset to the rest of the game, through its singleton base.
#include "Core/PersistentUniqueSingleton.h"
#include "UserConfig/GameConfigurationScriptableObject.h"

#include <memory>

class GameConfigurationAccesor : public PersistentUniqueSingleton<GameConfigurationAccesor> {
public:
    std::shared_ptr<GameConfigurationScriptableObject> gameConfiguration;

    const std::shared_ptr<GameConfigurationScriptableObject>& Settings() const { return gameConfiguration; }

    void awake() override;

    static void reflect(engine::Reflector<GameConfigurationAccesor>& r);
};

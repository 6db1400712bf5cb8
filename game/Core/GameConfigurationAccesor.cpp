/*
 * Registers the object as the configuration singleton on creation and exposes its asset field to
 * reflection.
 */
#include "Core/GameConfigurationAccesor.h"

#include "engine/scene/Fields.h"

void GameConfigurationAccesor::awake() {
    Instance(this);
}

void GameConfigurationAccesor::reflect(engine::Reflector<GameConfigurationAccesor>& r) {
    r.field("gameConfiguration", &GameConfigurationAccesor::gameConfiguration);
}

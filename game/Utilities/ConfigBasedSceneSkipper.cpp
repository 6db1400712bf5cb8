/*
 * Registers the instance on creation; the scene handler has an empty body.
 */
#include "Utilities/ConfigBasedSceneSkipper.h"

void ConfigBasedSceneSkipper::awake() {
    Instance(this);
}

void ConfigBasedSceneSkipper::SceneLoaded(const engine::Scene&) {}

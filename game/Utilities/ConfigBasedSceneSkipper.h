#pragma once
// A persistent service shell: it registers itself and does nothing else.
#include "Core/PersistentUniqueSingleton.h"

class ConfigBasedSceneSkipper : public PersistentUniqueSingleton<ConfigBasedSceneSkipper> {
public:
    void awake() override;
    // Nothing subscribes it to any notification.
    void SceneLoaded(const engine::Scene& scene);
};

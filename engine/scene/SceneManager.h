#pragma once
// Scene loading on the current runtime as static calls, so a component changes scene without
// holding its runtime.
#include "engine/core/Runtime.h"

namespace engine {

struct SceneManager {
    // Replaces the active scene at the start of the next frame.
    static void loadScene(const std::string& name) { Runtime::current().loadScene(name); }
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name) {
        return Runtime::current().loadSceneAsync(name);
    }
    static const Scene& getActiveScene() { return Runtime::current().activeScene(); }
    static Event<const Scene&>& sceneLoaded() { return Runtime::current().sceneLoaded; }
    static Event<const Scene&>& sceneUnloaded() { return Runtime::current().sceneUnloaded; }
};

} // namespace engine

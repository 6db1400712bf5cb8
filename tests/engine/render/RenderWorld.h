#pragma once
// A runtime on the drawing test data (tests/engine/render/data), with its own temporary
// persistent folder and the drawing types registered.
#include "engine/core/Runtime.h"
#include "engine/render/RenderTypes.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace rendertest {

inline std::filesystem::path dataRoot() {
    return SEXTAHORA_SOURCE_DIR "/tests/engine/render/data";
}

struct World {
    explicit World(const std::filesystem::path& root = dataRoot())
        : folder(std::filesystem::temp_directory_path() / ("sextahora-render-" + std::to_string(::getpid()))),
          runtime((engine::registerRenderTypes(), engine::RuntimeOptions{root, folder, false})) {}
    ~World() { std::filesystem::remove_all(folder); }
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            runtime.frame(dt);
    }
    std::filesystem::path folder;
    engine::Runtime runtime;
};

} // namespace rendertest

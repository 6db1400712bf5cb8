#pragma once
// A runtime on the drawing test data (tests/engine/render/data), with its own temporary
// persistent folder and the drawing types registered.
#include "engine/render/RenderTypes.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>

namespace rendertest {

inline std::filesystem::path dataRoot() {
    return SEXTAHORA_SOURCE_DIR "/tests/engine/render/data";
}

// The drawing types are registered before the runtime reads its data.
struct World : testsupport::TestRuntime {
    explicit World(const std::filesystem::path& root = dataRoot())
        : TestRuntime((engine::registerRenderTypes(), "render"), root) {}
};

} // namespace rendertest

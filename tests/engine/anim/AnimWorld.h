#pragma once
// A runtime on the animation fixtures, or on a data folder of its own for bad data.
#include "engine/anim/AnimTypes.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace animtest {

struct World {
    // Without fixtures the data folder is a fresh one that the test fills with write().
    explicit World(const std::string& name, bool fixtures = true)
        : folder("anim-" + name),
          runtime(engine::RuntimeOptions{
              fixtures ? std::filesystem::path(SEXTAHORA_SOURCE_DIR "/tests/engine/anim/data")
                       : folder / "data",
              folder / "persistent", false}) {
        engine::registerAnimTypes();
    }
    void frames(int count, float dt = 1.0f / 60.0f) { testsupport::frames(runtime, count, dt); }
    void write(const std::string& resource, const std::string& text) {
        std::filesystem::path file = folder / "data" / "Resources" / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    testsupport::TempFolder folder;
    engine::Runtime runtime;
};

} // namespace animtest

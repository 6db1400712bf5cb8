#pragma once
// A runtime on a data root of the tests, with the game's types and start-up hook and its
// own temporary persistent folder (removed with it).
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTypes.h"

#include <filesystem>
#include <functional>
#include <string>

namespace coretest {

inline const std::filesystem::path kFixture = SEXTAHORA_SOURCE_DIR "/tests/support/data/core";

// A data root of its own: the fixture's scenes and a copy of the game's resources, which
// a test may change before the runtime starts.
inline std::filesystem::path gameDataRoot(const std::string& name) {
    std::filesystem::path root = testsupport::freshFolder("core-" + name + "-data");
    std::filesystem::copy(SEXTAHORA_SOURCE_DIR "/data/Resources", root / "Resources",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(kFixture / "scenes", root / "scenes");
    std::filesystem::copy_file(SEXTAHORA_SOURCE_DIR "/data/ProjectSettings.json",
                               root / "ProjectSettings.json");
    return root;
}

struct GameWorld : testsupport::TestRuntime {
    explicit GameWorld(const std::string& name, std::filesystem::path dataRoot = kFixture,
                       bool startUp = false)
        : TestRuntime("core-" + name, std::move(dataRoot)) {
        engine::Log::setEcho(false); // the tests read the log through LogCapture
        engine::registerAudioTypes();
        engine::registerUiTypes();
        game::registerTypes();
        if (startUp) game::install(runtime);
    }
    // Root objects by name, in creation order.
    std::vector<std::string> roots() const {
        std::vector<std::string> names;
        for (auto& object : runtime.objects()) {
            if (!object->transform().parent()) names.push_back(object->name());
        }
        return names;
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (auto& object : runtime.objects())
            n += object->name() == name;
        return n;
    }
};

} // namespace coretest

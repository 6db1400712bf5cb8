#pragma once
// A runtime on a data root of the tests, with the game's types and start-up hook and its
// own temporary persistent folder.
#include "GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace coretest {

inline const std::filesystem::path kFixture = SEXTAHORA_SOURCE_DIR "/tests/support/data/core";

inline std::filesystem::path freshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("sextahora-core-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A data root of its own: the fixture's scenes and a copy of the game's resources, which
// a test may change before the runtime starts.
inline std::filesystem::path gameDataRoot(const std::string& name) {
    std::filesystem::path root = freshFolder(name + "-data");
    std::filesystem::copy(SEXTAHORA_SOURCE_DIR "/data/Resources", root / "Resources",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(kFixture / "scenes", root / "scenes");
    std::filesystem::copy_file(SEXTAHORA_SOURCE_DIR "/data/ProjectSettings.json",
                               root / "ProjectSettings.json");
    return root;
}

struct GameWorld {
    explicit GameWorld(const std::string& name, std::filesystem::path dataRoot = kFixture,
                       bool startUp = false)
        : folder(freshFolder(name)), runtime(engine::RuntimeOptions{std::move(dataRoot), folder, false}) {
        engine::Log::setEcho(false); // the tests read the log through LogCapture
        engine::registerAudioTypes();
        engine::registerUiTypes();
        game::registerTypes();
        if (startUp) game::install(runtime);
    }
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            runtime.frame(dt);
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

    std::filesystem::path folder;
    engine::Runtime runtime;
};

} // namespace coretest

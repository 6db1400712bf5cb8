#pragma once
// What every test world is made of: a temporary folder of its own, a runtime whose
// persistent data lives there, and frames stepped at a fixed delta.
#include "engine/core/Runtime.h"

#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

// The game's own data.
inline const std::filesystem::path kGameData = SEXTAHORA_SOURCE_DIR "/data";

// One fixed step of the physics, the frame of the worlds that step by fixed steps.
inline constexpr float kFixedStep = 0.02f;

// An empty folder under the system's temporary one, named for the test and the process; it
// stays until the same test makes it again.
std::filesystem::path freshFolder(const std::string& name);

// A fresh folder that is removed with it. It is the folder's path, so a world's `folder` reads as one.
class TempFolder : public std::filesystem::path {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// Runs `count` frames of `dt` each.
void frames(engine::Runtime& runtime, int count, float dt = 1.0f / 60.0f);

// A runtime on a data root keeping its persistent data in a temporary folder. The runtime
// goes first, so what it still writes lands before the folder is removed.
struct TestRuntime {
    // `sceneVariants` as the runtime's option of that name: a scene file loaded in another's place.
    explicit TestRuntime(const std::string& name, std::filesystem::path dataRoot = kGameData,
                         std::map<std::string, std::string> sceneVariants = {});

    void frames(int count, float dt = 1.0f / 60.0f) { testsupport::frames(runtime, count, dt); }
    // Frames of one fixed step each.
    void steps(int count) { frames(count, kFixedStep); }

    TempFolder folder;
    engine::Runtime runtime;
};

} // namespace testsupport

#pragma once
// A runtime on the game's own data, with every engine module's types and the game's
// registered, and a temporary persistent folder of its own (where the navigation cache
// lives). The scene load benchmark uses it too.
#include "GameTypes.h"

#include "engine/core/Runtime.h"
#include "engine/platform/FileWriter.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace scenestest {

struct Game {
    explicit Game(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-scenes-" + name + "-" + std::to_string(getpid()))),
          runtime(prepare(folder)) {}
    // What the run still had to write goes first, or it would make the folder again.
    ~Game() {
        runtime.files().flush();
        std::filesystem::remove_all(folder);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The object at "Root/Child/...", by names.
    engine::GameObject* at(const std::string& path) const {
        std::size_t slash = path.find('/');
        engine::GameObject* root = runtime.find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* below = root->transform().find(path.substr(slash + 1));
        return below ? &below->gameObject() : nullptr;
    }

    std::filesystem::path folder;
    engine::Runtime runtime;

private:
    static engine::RuntimeOptions prepare(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::registerTypes();
        return engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder};
    }
};

} // namespace scenestest

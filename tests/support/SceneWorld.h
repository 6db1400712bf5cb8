#pragma once
// A runtime on the game's own data, with every engine module's types and the game's
// registered, and a temporary persistent folder of its own (where the navigation cache
// lives). The scene load benchmark uses it too.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "engine/core/Runtime.h"

#include <filesystem>
#include <string>

namespace scenestest {

struct Game : testsupport::TestRuntime {
    explicit Game(const std::string& name) : TestRuntime("scenes-" + name) { game::registerTypes(); }

    // The object at "Root/Child/...", by names.
    engine::GameObject* at(const std::string& path) const {
        std::size_t slash = path.find('/');
        engine::GameObject* root = runtime.find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* below = root->transform().find(path.substr(slash + 1));
        return below ? &below->gameObject() : nullptr;
    }
};

} // namespace scenestest

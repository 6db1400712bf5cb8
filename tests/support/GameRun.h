#pragma once
// The game on its own data as the program runs it (its types and start-up hooks), with a
// temporary persistent folder of its own: the world of the end-to-end tests.
#include "GameTypes.h"
#include "tests/support/TestRuntime.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

struct GameRun : TestRuntime {
    explicit GameRun(const std::string& name) : TestRuntime(name) {
        game::registerTypes();
        game::install(runtime);
    }
    // The input plays data/replays/<replay>.json from the next frame; false when it does not load.
    bool play(const std::string& replay) {
        std::optional<engine::Replay> loaded =
            engine::Replay::load(kGameData / "replays" / (replay + ".json"));
        if (!loaded) return false;
        runtime.system<engine::InputSystem>().setBackend(
            std::make_unique<engine::ScriptedInput>(std::move(*loaded)));
        return true;
    }
};

} // namespace testsupport

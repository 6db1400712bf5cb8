// A replay file, played for a second in the house: the player stays at finite numbers.
#include "FuzzWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World& world = fuzz::World::shared();
    static engine::GameObject* player = [] {
        if (!world.runtime.loadSceneNow("EscenaJuego")) fuzz::broken("the house loads");
        return world.runtime.findGameObjectsWithTag("Jugador").at(0);
    }();
    engine::LogCapture log;
    std::filesystem::path file = fuzz::folder("replay") / "replay.json";
    fuzz::writeFile(file, {reinterpret_cast<const char*>(data), size});
    std::optional<engine::Replay> replay = engine::Replay::load(file);
    if (!replay) return 0;
    // Times are relative to the runtime's start, so the events are moved to now.
    double now = world.runtime.clock().unscaledTime;
    for (engine::InputEvent& event : replay->events)
        event.time = now + std::min(event.time, 1.0);
    world.runtime.system<engine::InputSystem>().setBackend(
        std::make_unique<engine::ScriptedInput>(std::move(*replay)));
    world.frames(60);
    engine::Vector3 at = player->transform().position();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
        fuzz::broken("the player's position stays finite");
    return 0;
}

// The view and the action controller's cost per frame in the house: the player in the cellar
// looking at the shelf of bottles (one ray finds an item), and looking across the room at the
// far wall (both rays run and find nothing).
#include "tests/support/SceneWorld.h"

#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "Scripts/Controlador.h"
#include "Scripts/Vista.h"

#include "engine/physics/CharacterController.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void viewAndController(benchmark::State& state, float yaw, float pitch, bool expectItem) {
    scenestest::Game game("bench-interaccion");
    if (!game.runtime.loadSceneNow("EscenaJuego")) return state.SkipWithError("EscenaJuego did not load");
    GameObject& player = *game.runtime.findGameObjectsWithTag("Jugador").at(0);
    // Held still: no capsule, no look, no head bob.
    player.getComponent<CharacterController>()->setEnabled(false);
    player.getComponent<FP_CameraLook>()->setEnabled(false);
    player.transform().setPositionAndRotation({1.4f, -3.0f + 0.99f, 2.1f}, math::euler({0, yaw, 0}));
    player.transform().find("Cabeza")->setLocalEulerAngles({pitch, 0, 0});
    for (int i = 0; i < 3; ++i)
        game.runtime.frame(1.0f / 60.0f);
    Vista& vista = *Vista::vista;
    Controlador& controlador = *Controlador::controlador;
    for (auto _ : state) {
        vista.lateUpdate();
        controlador.update();
        benchmark::DoNotOptimize(vista.elemento_en_vista.get());
    }
    if (bool(vista.elemento_en_vista) != expectItem)
        state.SkipWithError("the view did not find what it should");
}

void lookingAtTheBottles(benchmark::State& state) {
    viewAndController(state, 270.0f, 18.0f, true);
}
void lookingAcrossTheRoom(benchmark::State& state) {
    viewAndController(state, 90.0f, 0.0f, false);
}
BENCHMARK(lookingAtTheBottles)->Unit(benchmark::kMicrosecond);
BENCHMARK(lookingAcrossTheRoom)->Unit(benchmark::kMicrosecond);

} // namespace

// A door in the house carving its open leaf out of the navigation mesh and lifting it again:
// each is one tile-cache update that rebuilds only the tiles under the leaf.
#include "tests/game/scenes/SceneWorld.h"

#include "Scripts/Elementos/Puerta.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void doorCarve(benchmark::State& state, bool carve) {
    scenestest::Game game("bench-puertas");
    if (!game.runtime.loadSceneNow("EscenaJuego")) return state.SkipWithError("EscenaJuego did not load");
    game.runtime.frame(1.0f / 60.0f);
    Puerta& puerta = *game.runtime.find("PuertaCocina")->getComponent<Puerta>();
    puerta.abrir();
    for (int i = 0; i < 60; ++i) // the opening swings the leaf against the wall
        game.runtime.frame(1.0f / 60.0f);
    NavMeshObstacle& obstaculo = *puerta.obstaculo;
    NavigationSystem& navigation = game.runtime.system<NavigationSystem>();
    unsigned before = navigation.meshVersion();
    for (auto _ : state) {
        state.PauseTiming();
        obstaculo.setEnabled(!carve);
        state.ResumeTiming();
        obstaculo.setEnabled(carve);
    }
    if (navigation.meshVersion() == before) state.SkipWithError("the mesh never changed");
}

void openDoorCarvesItsLeaf(benchmark::State& state) {
    doorCarve(state, true);
}
void closingDoorLiftsItsLeaf(benchmark::State& state) {
    doorCarve(state, false);
}
BENCHMARK(openDoorCarvesItsLeaf)->Unit(benchmark::kMicrosecond);
BENCHMARK(closingDoorLiftsItsLeaf)->Unit(benchmark::kMicrosecond);

} // namespace

// A door in the house carving its open leaf out of the navigation mesh and lifting it again.
// The change is queued, then rebuilt a tile per fixed step: each iteration times the whole
// rebuild; "tiles" is how many fixed steps it took and "worst_tile_us" the dearest of them,
// the most a door adds to one frame.
#include "tests/support/SceneWorld.h"

#include "Scripts/Elementos/Puerta.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

#include "ThreadClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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
    int tiles = 0;
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        obstaculo.setEnabled(!carve);
        while (navigation.rebuilding())
            navigation.physicsStep(0.02f);
        state.ResumeTiming();
        obstaculo.setEnabled(carve);
        for (tiles = 0; navigation.rebuilding(); ++tiles) {
            double from = threadMicros();
            navigation.physicsStep(0.02f);
            worst = std::max(worst, threadMicros() - from);
        }
    }
    if (navigation.meshVersion() == before) state.SkipWithError("the mesh never changed");
    state.counters["tiles"] = tiles;
    state.counters["worst_tile_us"] = worst;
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

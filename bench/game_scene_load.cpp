// Loading the house with its navigation mesh already in the cache, at once and from the menu
// in the background, and the peak resident memory of the process once it has.
#include "tests/support/SceneWorld.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// The process's peak resident set, in MiB, from the kernel's account.
double peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void loadHouseWithCachedMesh(benchmark::State& state) {
    scenestest::Game game("bench");
    game.runtime.loadSceneNow("EscenaJuego"); // bakes once and fills the cache
    auto& navigation = game.runtime.system<engine::NavigationSystem>();
    for (auto _ : state) {
        if (!game.runtime.loadSceneNow("EscenaJuego")) state.SkipWithError("EscenaJuego did not load");
        benchmark::DoNotOptimize(navigation.world());
    }
    if (!navigation.loadedFromCache())
        state.SkipWithError("the mesh was baked again, not read from the cache");
    state.counters["objects"] = double(game.runtime.objects().size());
    state.counters["peakRSS_MiB"] = peakResidentMiB();
}
BENCHMARK(loadHouseWithCachedMesh)->Unit(benchmark::kMillisecond);

// From the request in the menu to the house's first frame: the loading frames of the menu,
// the switch and the first frame of the house.
void loadHouseFromMenuAsync(benchmark::State& state) {
    scenestest::Game game("bench-menu");
    game.runtime.loadSceneNow("EscenaJuego"); // bakes once and fills the cache
    for (auto _ : state) {
        state.PauseTiming();
        if (!game.runtime.loadSceneNow("EscenaMenu")) state.SkipWithError("EscenaMenu did not load");
        game.runtime.frame(1.0f / 60.0f);
        state.ResumeTiming();
        auto loading = engine::SceneManager::loadSceneAsync("EscenaJuego");
        while (!loading->isDone())
            game.runtime.frame(1.0f / 60.0f);
        game.runtime.frame(1.0f / 60.0f);
    }
    if (!game.runtime.system<engine::NavigationSystem>().loadedFromCache())
        state.SkipWithError("the mesh was baked again, not read from the cache");
}
BENCHMARK(loadHouseFromMenuAsync)->Unit(benchmark::kMillisecond);

} // namespace

// The main road played from the menu (data/replays/camino-facil.json, as the headless
// program plays it), every frame timed by this thread's processor time, which other work on
// the machine does not inflate. The first road bakes the navigation cache; the timed ones
// load from it. Counters: the median frame, the 99th percentile over it, the dearest frame
// that loads no scene over it, and the dearest frame that loads one, in milliseconds.
#include "GameTypes.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"

#include "ThreadClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

struct Frame {
    double us;
    bool loads; // the active scene changed in it
};

// Plays the road until it is back at the menu; the frames from the menu's first one on.
std::vector<Frame> playRoad(const std::filesystem::path& persistent, const Replay& replay) {
    game::registerTypes();
    Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", persistent});
    game::install(runtime);
    Random::seed(*replay.seed);
    runtime.system<InputSystem>().setBackend(std::make_unique<ScriptedInput>(replay));
    std::vector<Frame> frames;
    if (!runtime.loadSceneNow("EscenaMenu")) return frames;
    int changes = 0, scene = runtime.activeScene().handle;
    for (int i = 0; i < 150 * 60 && changes < 4; ++i) {
        double from = threadMicros();
        runtime.frame(1.0f / 60.0f);
        double us = threadMicros() - from;
        bool changed = runtime.activeScene().handle != scene;
        scene = runtime.activeScene().handle;
        changes += changed ? 1 : 0;
        // The menu loads between frames, and its first frame takes the load's first steps.
        frames.push_back({us, i == 0 || changed});
    }
    return frames;
}

double percentile(std::vector<double> values, double p) {
    std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

void mainRoadFromTheMenu(benchmark::State& state) {
    std::optional<Replay> replay = Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-facil.json");
    if (!replay || !replay->seed) return state.SkipWithError("the main road does not load");
    auto persistent = std::filesystem::temp_directory_path() / ("sextahora-bench-road-" + std::to_string(getpid()));
    std::filesystem::remove_all(persistent);
    playRoad(persistent, *replay); // bakes the navigation cache
    double median = 0, p99 = 0, worst = 0, worstLoad = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<Frame> frames = playRoad(persistent, *replay);
        std::vector<double> all;
        for (const Frame& f : frames)
            all.push_back(f.us);
        if (all.empty()) return state.SkipWithError("the road did not start");
        count = all.size();
        median = percentile(all, 0.5);
        p99 = std::max(p99, percentile(all, 0.99));
        for (const Frame& f : frames)
            (f.loads ? worstLoad : worst) = std::max(f.loads ? worstLoad : worst, f.us);
    }
    std::filesystem::remove_all(persistent);
    state.counters["frames"] = double(count);
    state.counters["median_us"] = median;
    state.counters["p99_over_median"] = p99 / median;
    state.counters["worst_over_median"] = worst / median;
    state.counters["worst_loading_frame_ms"] = worstLoad / 1000.0;
}
BENCHMARK(mainRoadFromTheMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

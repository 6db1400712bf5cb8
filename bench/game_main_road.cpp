// The main road played from the menu (data/replays/camino-facil.json, as the headless
// program plays it), every frame timed by this thread's processor time, which other work on
// the machine does not inflate. The first road bakes the navigation cache; the timed ones
// load from it. Counters: the median frame, the 99th percentile over it, the dearest frame
// that loads no scene over it, and the dearest frame that loads one, in milliseconds.
#include "ReplayFrames.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace engine;

void mainRoadFromTheMenu(benchmark::State& state) {
    std::optional<Replay> replay = Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-facil.json");
    if (!replay || !replay->seed) return state.SkipWithError("the main road does not load");
    auto persistent =
        std::filesystem::temp_directory_path() / ("sextahora-bench-road-" + std::to_string(getpid()));
    std::filesystem::remove_all(persistent);
    playFromTheMenu(persistent, *replay, 4); // bakes the navigation cache
    double median = 0, p99 = 0, worst = 0, worstLoad = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<TimedFrame> frames = playFromTheMenu(persistent, *replay, 4);
        std::vector<double> all;
        for (const TimedFrame& f : frames)
            all.push_back(f.us);
        if (all.empty()) return state.SkipWithError("the road did not start");
        count = all.size();
        median = percentile(all, 0.5);
        p99 = std::max(p99, percentile(all, 0.99));
        for (const TimedFrame& f : frames)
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

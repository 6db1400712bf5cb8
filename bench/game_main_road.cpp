// The main road played from the menu (data/replays/camino-facil.json, as the headless
// program plays it), every frame timed by this thread's processor time, which other work on
// the machine does not inflate. The first road bakes the navigation cache; the timed ones
// load from it. Counters: the median frame, the 99th percentile over it, the dearest frame
// that loads no scene over it, and the dearest frame that loads one (that builds a share of
// its objects or switches to it), in milliseconds; each
// the worst of the timed roads. The cheapest_ ones take each frame's cheapest time over the
// roads first, so a frame made dear in one road by the machine's other work does not count.
#include "ReplayFrames.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace engine;

struct RoadFigures {
    double median = 0, p99 = 0, worst = 0, worstLoad = 0; // worst: of the frames that load no scene
};

RoadFigures figuresOf(const std::vector<TimedFrame>& frames) {
    RoadFigures figures;
    std::vector<double> all;
    for (const TimedFrame& f : frames) {
        all.push_back(f.us);
        double& worst = f.loads ? figures.worstLoad : figures.worst;
        worst = std::max(worst, f.us);
    }
    figures.median = percentile(all, 0.5);
    figures.p99 = percentile(all, 0.99);
    return figures;
}

void mainRoadFromTheMenu(benchmark::State& state) {
    std::optional<Replay> replay = Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-facil.json");
    if (!replay || !replay->seed) return state.SkipWithError("the main road does not load");
    auto persistent =
        std::filesystem::temp_directory_path() / ("sextahora-bench-road-" + std::to_string(getpid()));
    std::filesystem::remove_all(persistent);
    playFromTheMenu(persistent, *replay, 4); // bakes the navigation cache
    double median = 0, p99 = 0, worst = 0, worstLoad = 0;
    std::vector<TimedFrame> frames, cheapest;
    for (auto _ : state) {
        frames = playFromTheMenu(persistent, *replay, 4);
        if (frames.empty()) return state.SkipWithError("the road did not start");
        if (!keepCheapest(cheapest, frames)) return state.SkipWithError("the road played differently");
        RoadFigures road = figuresOf(frames);
        median = road.median;
        p99 = std::max(p99, road.p99);
        worst = std::max(worst, road.worst);
        worstLoad = std::max(worstLoad, road.worstLoad);
    }
    std::filesystem::remove_all(persistent);
    RoadFigures best = figuresOf(cheapest);
    state.counters["frames"] = double(frames.size());
    state.counters["median_us"] = median;
    state.counters["p99_over_median"] = p99 / median;
    state.counters["worst_over_median"] = worst / median;
    state.counters["worst_loading_frame_ms"] = worstLoad / 1000.0;
    state.counters["cheapest_median_us"] = best.median;
    state.counters["cheapest_p99_over_median"] = best.p99 / best.median;
    state.counters["cheapest_worst_over_median"] = best.worst / best.median;
}
BENCHMARK(mainRoadFromTheMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// A whole match of the hardest difficulty played from the menu to its end and back to the menu
// (data/replays/camino-extrema.json, as the headless program plays it): five locks, the black
// fog and the tape look on, the killer patrolling and chasing, every item, fixture and trap of
// the house in play, the sound on the null backend. The first match bakes the navigation
// cache; the timed ones load from it. The replay makes every match the same, frame by frame,
// so each frame's figure is its cheapest of the five timed matches: a frame made dear in one
// match by other work on the machine (which takes its caches) is not dear in all of them.
// Counters, over every frame of the match and over the house's alone (loading frames left out
// of the house's): the median and the 99th percentile in microseconds, and that percentile of
// the last match alone (last_p99_us: what the machine's load adds); the chase's frames and
// their median; the peak resident memory of the process in MB. Targets on this machine:
// median 30 us, p99 100 us, peak under 64 MB.
#include "ReplayFrames.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace engine;

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void fullMatch(benchmark::State& state) {
    std::optional<Replay> replay = Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-extrema.json");
    if (!replay || !replay->seed) return state.SkipWithError("the match does not load");
    auto persistent =
        std::filesystem::temp_directory_path() / ("sextahora-bench-match-" + std::to_string(getpid()));
    std::filesystem::remove_all(persistent);
    playFromTheMenu(persistent, *replay, 4); // bakes the navigation cache
    std::vector<TimedFrame> best, last;
    for (auto _ : state) {
        last = playFromTheMenu(persistent, *replay, 4);
        if (last.empty()) return state.SkipWithError("the match did not start");
        if (!keepCheapest(best, last)) return state.SkipWithError("the match played differently");
    }
    std::filesystem::remove_all(persistent);
    std::vector<double> all, house, chase, lastAll;
    for (const TimedFrame& f : best) {
        all.push_back(f.us);
        if (f.scene == "EscenaJuego" && !f.loads) house.push_back(f.us);
        if (f.chase) chase.push_back(f.us);
    }
    for (const TimedFrame& f : last)
        lastAll.push_back(f.us);
    state.counters["frames"] = double(all.size());
    state.counters["median_us"] = percentile(all, 0.5);
    state.counters["p99_us"] = percentile(all, 0.99);
    state.counters["last_p99_us"] = percentile(lastAll, 0.99);
    state.counters["house_median_us"] = percentile(house, 0.5);
    state.counters["house_p99_us"] = percentile(house, 0.99);
    state.counters["chase_frames"] = double(chase.size());
    state.counters["chase_median_us"] = percentile(chase, 0.5);
    state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(fullMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

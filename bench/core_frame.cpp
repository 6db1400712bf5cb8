// Frame cost of the core: per-frame steps, timers, routines, and loading a large scene.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class Empty : public Behaviour {
public:
    // Handing the pointer to DoNotOptimize gives the body something the compiler must keep, so
    // what is timed is close to the bare cost of the call.
    void update() override { benchmark::DoNotOptimize(this); }
};

// Serves three benchmarks: tick() for the timers, loop() for the routines, and the reflected
// fields for the scene load. The counter fired is not reflected, so scene data cannot set it.
class Waiter : public Behaviour {
public:
    int fired = 0;
    float speed = 1.0f;
    Vector3 offset{0.0f};
    Ref<GameObject> other;
    void tick() { ++fired; }
    // Never finishes: each resume counts once and suspends again until the next frame, so the
    // number of live routines stays constant however long the benchmark runs.
    Routine loop() {
        for (;;) {
            co_await nextFrame();
            ++fired;
        }
    }
    static void reflect(Reflector<Waiter>& r) {
        r.field("speed", &Waiter::speed).field("offset", &Waiter::offset).field("other", &Waiter::other);
        r.method("tick", &Waiter::tick);
    }
};

// The process id keeps two runs at the same time apart. Within one process the same name gives the
// same folder, and one that already exists is no error.
std::filesystem::path scratch(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("sextahora-bench-") + name + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

RuntimeOptions options(const std::filesystem::path& data = SEXTAHORA_DATA_DIR) {
    return RuntimeOptions{data, scratch("prefs"), false};
}

void FrameOfEmptyBehaviours(benchmark::State& state) {
    Runtime runtime(options());
    for (int i = 0; i < 10000; ++i)
        runtime.createObject().addComponent<Empty>();
    // One untimed frame first, so work done only on a behaviour's first frame stays out of the
    // measurement.
    runtime.frame(0.0f);
    for (auto _ : state)
        runtime.frame(0.0f);
    // A rate turned upside down gives seconds per behaviour: if a frame takes 100 us, 10000
    // updates make 1e8 a second, shown as 10 ns.
    state.counters["per behaviour"] = benchmark::Counter(
        10000.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOfEmptyBehaviours)->Unit(benchmark::kMicrosecond);

void TimersFiringInOneFrame(benchmark::State& state) {
    TypeRegistry::add<Waiter>("Waiter");
    Runtime runtime(options());
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i)
        waiters.push_back(&runtime.createObject().addComponent<Waiter>());
    for (auto _ : state) {
        state.PauseTiming();
        // Each of the 100 waiters gets 100 timers. Their 0.01 s delay is shorter than the 0.02 s
        // frame below, so all 10000 fall due in that single timed frame; a delay above 0.02 would
        // leave them pending and pile up more each iteration.
        for (int i = 0; i < 10000; ++i)
            waiters[std::size_t(i % 100)]->invoke("tick", 0.01f);
        state.ResumeTiming();
        runtime.frame(0.02f);
    }
}
BENCHMARK(TimersFiringInOneFrame)->Unit(benchmark::kMicrosecond);

void RoutinesResumedInOneFrame(benchmark::State& state) {
    Runtime runtime(options());
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i)
        waiters.push_back(&runtime.createObject().addComponent<Waiter>());
    // 100 routines on each waiter, 10000 in all. They wait for frames and not for time, so frames
    // of zero length still resume them.
    for (int i = 0; i < 10000; ++i)
        waiters[std::size_t(i % 100)]->startRoutine(waiters[std::size_t(i % 100)]->loop());
    runtime.frame(0.0f);
    for (auto _ : state)
        runtime.frame(0.0f);
}
BENCHMARK(RoutinesResumedInOneFrame)->Unit(benchmark::kMicrosecond);

void LoadSceneOf5000Objects(benchmark::State& state) {
    // The scene names its components by this string, so the type has to be registered before the
    // load.
    TypeRegistry::add<Waiter>("Waiter");
    auto data = scratch("scene");
    std::filesystem::create_directories(data / "scenes");
    Json objects = Json::array();
    // Objects stand on a grid 50 wide and 100 deep: number 4999 is at (49, 0, 99). Their
    // references form a ring, o0 to o1 and finally o4999 back to o0, so all but the last point to
    // an object further on in the file.
    for (int i = 0; i < 5000; ++i) {
        objects.push_back({{"name", "Object " + std::to_string(i)},
                           {"id", "o" + std::to_string(i)},
                           {"position", {i % 50, 0, i / 50}},
                           {"rotation", {0, i % 360, 0}},
                           {"components",
                            {{{"type", "Waiter"},
                              {"speed", 2.5},
                              {"offset", {1, 2, 3}},
                              {"other", "o" + std::to_string((i + 1) % 5000)}}}}});
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the first load reads it.
    std::ofstream(data / "scenes" / "Big.json") << Json{{"objects", objects}}.dump(1);
    Log::setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        // A new runtime for each iteration makes every load start from an empty world. It is held
        // by pointer so that reset() can destroy it, with its 5000 objects, while the timer is
        // paused.
        auto runtime = std::make_unique<Runtime>(options(data));
        state.ResumeTiming();
        if (!runtime->loadSceneNow("Big")) state.SkipWithError("the scene did not load");
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    Log::setEcho(true);
}
BENCHMARK(LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

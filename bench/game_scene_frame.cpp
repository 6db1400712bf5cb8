// The whole frame of the game scene, one fixed step each: the first frames after a load
// against the median, the house at rest with the player standing still, and the player
// walking in circles. Frames are timed one by one; "median_us" is their median.
#include "tests/support/SceneWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"

#include "ThreadClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

struct House {
    scenestest::Game game{"bench-frame"};
    ScriptedInput* input = nullptr;

    House() {
        game::install(game.runtime);
        auto scripted = std::make_unique<ScriptedInput>(Replay{false, {}});
        input = scripted.get();
        game.runtime.system<InputSystem>().setBackend(std::move(scripted));
    }
    bool load() { return game.runtime.loadSceneNow("EscenaJuego"); }
    // The frame's cost in microseconds of this thread's processor time, which other work
    // on the machine does not inflate.
    double frame() {
        double from = threadMicros();
        game.runtime.frame(kStep);
        return threadMicros() - from;
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            game.runtime.frame(kStep);
    }
    double now() const { return game.runtime.clock().unscaledTime; }
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Each iteration loads the house as the game does, a request that the next frame completes
// (that frame also starts the scene and takes its first steps), and times the ten frames after
// that loading frame against the median of the hundred after them: the two seconds in which the
// physics keeps the new bodies awake, about twice the cost of the house at rest (standingStill).
// The first iteration also runs the process's first frames ever, and its set-up writes the
// preferences once; the later ones show what every load costs.
void firstFramesAfterLoad(benchmark::State& state) {
    House house;
    house.load(); // bakes the navigation mesh once, into the cache
    double worstRatio = 0.0, worst = 0.0, steady = 0.0, worstReload = 0.0, loadingFrame = 0.0;
    bool firstLoad = true;
    for (auto _ : state) {
        house.game.runtime.loadScene("EscenaJuego");
        loadingFrame = std::max(loadingFrame, house.frame());
        if (house.game.runtime.activeScene().name != "EscenaJuego")
            state.SkipWithError("EscenaJuego did not load");
        std::vector<double> first, after;
        for (int i = 0; i < 10; ++i)
            first.push_back(house.frame());
        for (int i = 0; i < 100; ++i)
            after.push_back(house.frame());
        double slowest = *std::max_element(first.begin(), first.end());
        double ratio = slowest / median(after);
        if (!firstLoad) worstReload = std::max(worstReload, ratio);
        firstLoad = false;
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worst = slowest;
            steady = median(after);
        }
    }
    state.counters["worst_first10_over_median"] = worstRatio;
    state.counters["worst_first10_us"] = worst;
    state.counters["median_us"] = steady;
    state.counters["reloads_worst_first10_over_median"] = worstReload;
    state.counters["loading_frame_us"] = loadingFrame;
}
BENCHMARK(firstFramesAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first frame of a run in the house, in wall time, the data folder on the disk (the
// system's temporary folder): the language is chosen and saved, and the settings are read,
// as on a player's first run. Each iteration is a new run in a new folder; the navigation
// mesh is baked in the load, before the timed frame.
void firstFrameWall(benchmark::State& state) {
    std::vector<double> walls;
    for (auto _ : state) {
        House house;
        if (!house.load()) state.SkipWithError("EscenaJuego did not load");
        auto from = std::chrono::steady_clock::now();
        house.game.runtime.frame(kStep);
        walls.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
    }
    state.counters["median_wall_us"] = median(walls);
    state.counters["worst_wall_us"] = *std::max_element(walls.begin(), walls.end());
}
BENCHMARK(firstFrameWall)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration times 500 frames; the counter is the median frame of the last.
void medianOf500Frames(benchmark::State& state, House& house) {
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 500; ++i)
            frames.push_back(house.frame());
    }
    state.counters["median_us"] = median(frames);
}

// The house at rest: ten seconds of frames with the player standing still, after it settles.
void standingStill(benchmark::State& state) {
    House house;
    if (!house.load()) state.SkipWithError("EscenaJuego did not load");
    house.steps(100);
    medianOf500Frames(state, house);
}
BENCHMARK(standingStill)->Unit(benchmark::kMillisecond)->Iterations(3);

// Walking forward while looking right: circles through the locked room.
void walking(benchmark::State& state) {
    House house;
    if (!house.load()) state.SkipWithError("EscenaJuego did not load");
    house.steps(20);
    house.input->add(InputEvent::setAxis(house.now(), Axis::Vertical, 1.0f));
    house.input->add(InputEvent::setAxis(house.now(), Axis::MouseX, 0.3f));
    house.steps(20);
    medianOf500Frames(state, house);
}
BENCHMARK(walking)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

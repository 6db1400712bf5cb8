// The tween step of one frame with 1,000 running tweens (target: under 50 us).
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

constexpr int kTweens = 1000;

RuntimeOptions options() {
    return {SEXTAHORA_DATA_DIR, std::filesystem::temp_directory_path() / "sextahora-bench-tween"};
}

// Runs the tween step of one frame after another; the tweens loop without end.
void runFrames(benchmark::State& state, Runtime& runtime) {
    runtime.frame(1.0f / 60); // first advance: start values read
    auto& tweens = runtime.system<TweenSystem>();
    for (auto _ : state)
        tweens.tweens();
    state.counters["tweens"] = double(tweens.count());
}

void floatTweens(benchmark::State& state) {
    Runtime runtime(options());
    GameObject& owner = runtime.createObject("owner");
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values) {
        Tween::to<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f, &owner)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::InOutSine);
    }
    runFrames(state, runtime);
}
BENCHMARK(floatTweens)->Unit(benchmark::kMicrosecond);

void transformMoves(benchmark::State& state) {
    Runtime runtime(options());
    for (int i = 0; i < kTweens; ++i) {
        tween::localMove(runtime.createObject("moving").transform(), {1, 2, 3}, 2.0f)
            .setLoops(-1, LoopType::Yoyo);
    }
    runFrames(state, runtime);
}
BENCHMARK(transformMoves)->Unit(benchmark::kMicrosecond);

// Pulses as the loading text's: two scale steps in an endless sequence, 500 of them.
void sequences(benchmark::State& state) {
    Runtime runtime(options());
    for (int i = 0; i < kTweens / 2; ++i) {
        Transform& t = runtime.createObject("pulse").transform();
        Tween::sequence()
            .append(tween::scale(t, {1.1f, 1.1f, 1.1f}, 0.6f).setEase(Ease::InSine))
            .append(tween::scale(t, {1, 1, 1}, 0.6f).setEase(Ease::OutSine))
            .setLoops(-1);
    }
    runFrames(state, runtime);
}
BENCHMARK(sequences)->Unit(benchmark::kMicrosecond);

} // namespace

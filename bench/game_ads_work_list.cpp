// The ads manager's work list: 100,000 items posted (from one thread, and from four at once)
// and drained on the main thread. The aim is under 20 ms for the lot.
#include "Ads/MainThreadTasks.h"

#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

namespace {

constexpr int kItems = 100000;

void PostAndDrainOneThread(benchmark::State& state) {
    MainThreadTasks tasks;
    long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i)
            tasks.post([&ran] { ++ran; });
        tasks.drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(PostAndDrainOneThread)->Unit(benchmark::kMillisecond);

// Four posting threads while the main thread drains as it goes.
void PostFromFourThreadsAndDrain(benchmark::State& state) {
    MainThreadTasks tasks;
    long ran = 0;
    for (auto _ : state) {
        std::vector<std::thread> posters;
        for (int t = 0; t < 4; ++t) {
            posters.emplace_back([&tasks, &ran] {
                for (int i = 0; i < kItems / 4; ++i)
                    tasks.post([&ran] { ++ran; });
            });
        }
        for (std::thread& poster : posters)
            poster.join();
        tasks.drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(PostFromFourThreadsAndDrain)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

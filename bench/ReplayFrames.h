#pragma once
// A replay played from the menu in a fresh runtime, as the headless program plays it, every
// frame timed by this thread's processor time (which other work on the machine does not
// inflate), until the active scene has changed `changes` times or the replay's time is past.
#include "GameTypes.h"
#include "Scripts/Psicopata.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"

#include "ThreadClock.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

struct TimedFrame {
    double us;
    bool loads;        // it built or switched scenes (or it is the menu's first)
    std::string scene; // active at its end
    bool chase;        // the killer was chasing at its end
};

inline std::vector<TimedFrame> playFromTheMenu(const std::filesystem::path& persistent,
                                               const engine::Replay& replay, int changes) {
    game::registerTypes();
    engine::Runtime runtime(engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", persistent});
    game::install(runtime);
    engine::Random::seed(*replay.seed);
    runtime.system<engine::InputSystem>().setBackend(std::make_unique<engine::ScriptedInput>(replay));
    std::vector<TimedFrame> frames;
    if (!runtime.loadSceneNow("EscenaMenu")) return frames;
    int changed = 0, scene = runtime.activeScene().handle;
    double end = replay.events.empty() ? 0.0 : replay.events.back().time + 30.0;
    for (int i = 0; changed < changes && runtime.clock().unscaledTime < end; ++i) {
        double from = threadMicros();
        runtime.frame(1.0f / 60.0f);
        double us = threadMicros() - from;
        bool switched = runtime.activeScene().handle != scene;
        scene = runtime.activeScene().handle;
        changed += switched ? 1 : 0;
        Psicopata* killer = runtime.findObjectOfType<Psicopata>();
        // The menu loads between frames, and its first frame takes the load's first steps.
        // An asynchronous load builds its objects over the frames before its switch.
        frames.push_back({us, i == 0 || switched || runtime.buildingScene(), runtime.activeScene().name,
                          killer && killer->estado() == Psicopata::Estado::Persiguiendo});
    }
    return frames;
}

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

// Keeps each frame's cheapest time over the roads played: a replay plays alike every time, so
// a frame is the same work in each, and what other work on the machine added to one drops
// out. False when the road played differently (another count of frames).
inline bool keepCheapest(std::vector<TimedFrame>& best, const std::vector<TimedFrame>& road) {
    if (best.empty()) best = road;
    if (road.size() != best.size()) return false;
    for (std::size_t i = 0; i < road.size(); ++i)
        best[i].us = std::min(best[i].us, road[i].us);
    return true;
}

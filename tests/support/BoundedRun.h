#pragma once
// Frames run while a test waits on other threads (a server, an SDK's worker): until done
// holds, at most maxFrames frames and wallSeconds of wall time, with a short sleep between.
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

inline bool runUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                     double wallSeconds, int maxFrames) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    for (int i = 0; i < maxFrames && !done() && std::chrono::steady_clock::now() < end; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

} // namespace testing_support

/*
 * Reads the wall clock and the thread's CPU clock on both sides of one runtime frame and writes
 * the differences as a text line.
 */
#include "engine/core/FrameTimes.h"

#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Whole microseconds, with the rest cut off: 2 s and 3500 ns give 2000003.
long long threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}
} // namespace

void FrameTimes::frame(Runtime& runtime, float unscaledDelta) {
    using Wall = std::chrono::steady_clock;
    Wall::time_point wallStart = Wall::now();
    long long cpuStart = threadCpuMicroseconds();
    runtime.frame(unscaledDelta);
    long long cpu = threadCpuMicroseconds() - cpuStart;
    long long wall = std::chrono::duration_cast<std::chrono::microseconds>(Wall::now() - wallStart).count();
    m_out << fmt::format("{} {} {} {}\n", runtime.clock().frameCount, runtime.activeScene().name, wall, cpu);
}

} // namespace engine

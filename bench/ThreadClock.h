#pragma once
// The CPU time of the calling thread, in microseconds: what the benchmarks time frames by, so
// other programs running beside them do not count.
#include <ctime>

inline double threadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

#pragma once
// Times a run's frames for anyone looking for spikes: one text line a frame,
// "frame scene wall_us cpu_us": the frame's number, the scene active at its end, the frame's
// wall time and the CPU time of the thread that ran it, both in whole microseconds.
#include <ostream>

namespace engine {

class Runtime;

class FrameTimes {
public:
    explicit FrameTimes(std::ostream& out) : m_out(out) {}
    // Runs one frame of the runtime and writes its line.
    void frame(Runtime& runtime, float unscaledDelta);

private:
    std::ostream& m_out;
};

} // namespace engine

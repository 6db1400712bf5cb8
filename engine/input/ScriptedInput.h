#pragma once
// The input backend of tests and headless replays: plays timed events into the snapshot.
#include "engine/input/Replay.h"

namespace engine {

class ScriptedInput : public InputBackend {
public:
    explicit ScriptedInput(Replay replay = {});

    // Adds an event; events keep their order of time, and of adding within a time.
    void add(const InputEvent& event);
    // Every event has been played.
    bool finished() const { return m_next == m_replay.events.size(); }

    void poll(InputSnapshot& snapshot, double now) override;
    bool touchSupported() const override { return m_replay.touchSupported; }

private:
    Replay m_replay;
    std::size_t m_next = 0;
};

} // namespace engine

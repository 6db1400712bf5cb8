#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput::ScriptedInput(Replay replay) : m_replay(std::move(replay)) {}

void ScriptedInput::add(const InputEvent& event) {
    auto& events = m_replay.events;
    auto at = std::upper_bound(events.begin() + std::ptrdiff_t(m_next), events.end(), event.time,
                               [](double time, const InputEvent& e) { return time < e.time; });
    events.insert(at, event);
}

void ScriptedInput::poll(InputSnapshot& snapshot, double now) {
    const auto& events = m_replay.events;
    // A microsecond of slack: frame times summed in floating point fall just short.
    for (; m_next < events.size() && events[m_next].time <= now + 1e-6; ++m_next)
        events[m_next].applyTo(snapshot);
}

} // namespace engine

#pragma once
// Scripted input with an input method: besides the timed events it composes text, as a window
// with an input method does (a replay never composes).
#include "engine/input/ScriptedInput.h"

#include <optional>
#include <string>
#include <utility>

namespace testsupport {

class ComposingInput : public engine::ScriptedInput {
public:
    using ScriptedInput::ScriptedInput;

    // What the input method composes at the next poll, after that poll's events ("" ends it).
    void compose(std::string text) { m_next = std::move(text); }

    void poll(engine::InputSnapshot& snapshot, double now) override {
        ScriptedInput::poll(snapshot, now);
        if (m_next) snapshot.compose(*std::exchange(m_next, std::nullopt));
    }

private:
    std::optional<std::string> m_next;
};

} // namespace testsupport

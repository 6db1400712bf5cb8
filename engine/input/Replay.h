#pragma once
// Scripted input: timed events, kept in data/replays/<name>.json as
//
//   {
//     "touchSupported": false,                     optional, default false
//     "seed": 7,                                   optional: the seed of the match's random choices
//     "events": [
//       {"time": 0.5, "press": "w"},               a key down (names of Input.h)
//       {"time": 3.0, "release": "w"},             a key up
//       {"time": 3.5, "axis": "Mouse X", "value": 0.4},   an axis's analog input, held until changed
//       {"time": 4.0, "mouse": [640, 360]},        the pointer moves to a place
//       {"time": 4.1, "mouseMove": [12, -3]},      the pointer moves by an amount (locked cursor)
//       {"time": 5.0, "touch": 0, "phase": "began", "position": [100, 80]},
//       {"time": 6.0, "text": "Año 3"}             text typed (UTF-8), as Input::typedText reads it
//     ]                                            phases: "began", "moved", "ended", "canceled"
//   }
//
// Times are seconds of real time since the runtime started; events of one time apply in file
// order. Positions are pixels from the bottom left of the screen. A file is at most
// kMaxDataFileBytes; times lie within [0, kMaxDataMagnitude] and pointer positions and
// movements within ±kMaxReplayPixels, so no replay can push the game past finite numbers. A text
// is a non-empty string of printable characters: no control characters (below U+0020, U+007F to
// U+009F), since backspace, return and the like are key presses.
#include "engine/input/InputSystem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

constexpr float kMaxReplayPixels = 10000.0f;

struct InputEvent {
    enum class Type { Press, Release, Axis, Mouse, MouseMove, Touch, Text };

    double time = 0.0;
    Type type = Type::Press;
    int key = -1;                         // Press, Release
    Axis axis = Axis::Horizontal;         // Axis
    float value = 0.0f;                   // Axis
    Vector2 position{0.0f};               // Mouse, MouseMove (the amount), Touch
    int fingerId = 0;                     // Touch
    TouchPhase phase = TouchPhase::Began; // Touch
    std::string text;                     // Text

    static InputEvent press(double time, std::string_view key) { return {time, Type::Press, keyCode(key)}; }
    static InputEvent release(double time, std::string_view key) {
        return {time, Type::Release, keyCode(key)};
    }
    static InputEvent setAxis(double time, Axis axis, float value) {
        return {time, Type::Axis, -1, axis, value};
    }
    static InputEvent mouse(double time, Vector2 position) {
        return {time, Type::Mouse, -1, {}, 0.0f, position};
    }
    static InputEvent mouseMove(double time, Vector2 delta) {
        return {time, Type::MouseMove, -1, {}, 0.0f, delta};
    }
    static InputEvent touch(double time, int fingerId, TouchPhase phase, Vector2 position) {
        return {time, Type::Touch, -1, {}, 0.0f, position, fingerId, phase};
    }
    static InputEvent typeText(double time, std::string text) {
        return {time, Type::Text, -1, {}, 0.0f, {}, 0, {}, std::move(text)};
    }

    void applyTo(InputSnapshot& snapshot) const;
};

struct Replay {
    bool touchSupported = false;
    std::vector<InputEvent> events; // in order of time
    std::optional<std::uint32_t> seed;

    // A file in the format above; a bad file logs one error naming it and the field, and
    // gives nothing.
    static std::optional<Replay> load(const std::filesystem::path& file);
};

} // namespace engine

#pragma once
// The game's view of the player's input, by the names the game's code reads:
// keys by name, the four axes, the mouse and touches. Everything reads the snapshot the
// current runtime's InputSystem took at the input step of this frame, so every reader of a
// frame sees the same keys going down and up (nothing is consumed).
//
// Key names: "a".."z", "0".."9", "space", "return", "escape", "backspace", "tab", "delete",
// "insert", "home", "end", "page up", "page down", "up", "down", "left", "right",
// "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
// "f1".."f12", "mouse 0".."mouse 2". An unknown name logs one error and reads false.
// Positions are in pixels with the origin at the bottom left of the screen.
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Held this frame.
    static bool getKey(std::string_view name);
    // Went down (up) since the last frame: true for exactly one frame.
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);

    // "Horizontal", "Vertical", "Mouse X", "Mouse Y"; an unknown name logs one error, reads 0.
    static float getAxis(std::string_view name);
    // Without smoothing: -1, 0 or 1 for keys; the mouse axes are never smoothed.
    static float getAxisRaw(std::string_view name);

    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    static int touchCount();
    // The index-th touch of this frame; a default touch (and one logged error) out of range.
    static Touch getTouch(int index);
    static bool touchSupported();
    // When off, only the first finger down is reported.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    // The text typed since the last frame, in UTF-8 ("" when none): what the keys or the
    // on-screen keyboard wrote, capitals and accents included. Backspace, return and escape
    // are no text; they come as key presses. The window takes text only while something asks
    // for it (InputSystem::requestTextInput); a replay types when it says.
    static const std::string& typedText();
    // The text an input method is composing for the text being edited, in UTF-8 ("" when
    // none): not typed yet, so it is no field's value. It holds from frame to frame while the
    // method works on it and goes when the method commits it (it then comes as typedText) or
    // drops it. A replay holds committed text only: it never composes.
    static const std::string& compositionText();
};

enum class CursorLockMode { None, Locked, Confined };

// The window front end applies these; headless they are only kept.
class Cursor {
public:
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool visible();
    static void setVisible(bool visible);
};

} // namespace engine

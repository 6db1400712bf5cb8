#pragma once
// The input step of the frame (step 1): a backend reports what the player did since the
// last frame into the snapshot, then the axes are smoothed. The Input, Screen and Cursor
// facades read the current runtime's system.
//
// Axes, with the snap, sensitivity and gravity the player's walk is tuned for:
// - "Horizontal" reads the keys left/right and a/d, "Vertical" down/up and s/w. Each frame,
//   with dt the real frame time (axes keep working at time scale 0):
//     raw   = (a positive key held) - (a negative key held)          -1, 0 or 1
//     if raw != 0 and value has the other sign: value = 0             snap
//     value = moveTowards(value, raw, speed * dt)   speed: sensitivity 3 while raw != 0, else gravity 3
// - "Mouse X" and "Mouse Y" are the mouse movement of the frame in pixels x 0.1, unsmoothed, as a
//   locked cursor reports it: a free pointer's moves only change its place, so the look stands
//   still while the cursor is free.
// - Every axis also reads an analog input that holds until changed (a stick, a replay's axis
//   event), zero below the dead zone 0.001 and never smoothed. The axis reads whichever of its
//   two sources has the larger magnitude, so a stick and the keys drive one axis without
//   cancelling each other.
#include "engine/core/System.h"
#include "engine/input/Input.h"

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

inline constexpr int kKeyCount = 72;
// The index of a key name of Input.h, or -1.
int keyCode(std::string_view name);
// The key of a mouse button (0 left, 1 right, 2 middle), or -1.
int mouseButtonKey(int button);

enum class Axis { Horizontal, Vertical, MouseX, MouseY };
inline constexpr int kAxisCount = 4;
std::optional<Axis> axisByName(std::string_view name);

struct InputSettings {
    static constexpr float kGravity = 3.0f;
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kDeadZone = 0.001f;
    static constexpr float kMouseSensitivity = 0.1f;
};

// What the player did since the last frame. Backends write it through the calls below, in
// screen pixels with the origin at the bottom left; the input step drops the one-frame parts
// (keys down and up, the mouse movement, ended touches) before each poll. A finger that lands
// on the id of a touch ended in the same poll is listed after it, so readers see the end first.
class InputSnapshot {
public:
    void press(int key);
    void release(int key);
    // The pointer's new place (a free cursor); it is no movement of the mouse axes.
    void moveMouse(Vector2 position);
    void addMouseDelta(Vector2 delta); // movement only, as a locked cursor reports it
    void setAxis(Axis axis, float value);
    void touchDown(int fingerId, Vector2 position);
    void touchMove(int fingerId, Vector2 position);
    void touchUp(int fingerId, Vector2 position, bool canceled = false);
    // Text typed since the last frame, in UTF-8, appended in the order it came. It ends the
    // composition: an input method commits by typing what it composed.
    void type(std::string_view text);
    // What an input method is composing now, in UTF-8; it holds from poll to poll until the
    // method replaces it, and "" ends it.
    void compose(std::string_view text) { m_composition = text; }

    bool held(int key) const { return m_held[key]; }
    bool down(int key) const { return m_down[key]; }
    bool up(int key) const { return m_up[key]; }
    Vector2 mousePosition() const { return m_mousePosition; }
    Vector2 mouseDelta() const { return m_mouseDelta; }
    float axisInput(Axis axis) const { return m_axes[int(axis)]; }
    const std::vector<Touch>& touches() const { return m_touches; }
    const std::string& typedText() const { return m_typed; }
    const std::string& composition() const { return m_composition; }

    void beginFrame();

private:
    Touch* findTouch(int fingerId);

    std::bitset<kKeyCount> m_held, m_down, m_up;
    Vector2 m_mousePosition{0.0f};
    Vector2 m_mouseDelta{0.0f};
    std::array<float, kAxisCount> m_axes{};
    std::vector<Touch> m_touches;
    std::string m_typed;
    std::string m_composition;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Writes what happened since the last poll; now is the real time of this frame.
    virtual void poll(InputSnapshot& snapshot, double now) = 0;
    virtual bool touchSupported() const { return false; }
};

// Where text is being edited: a rectangle of the screen in pixels from the bottom left.
struct TextInputArea {
    Vector2 position{0.0f}; // the lower-left corner
    Vector2 size{0.0f};
    bool operator==(const TextInputArea&) const = default;
};

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
};

class InputSystem : public System {
public:
    explicit InputSystem(Runtime& runtime) : m_runtime(runtime) {}

    // Null: no input at all.
    void setBackend(std::unique_ptr<InputBackend> backend) { m_backend = std::move(backend); }
    InputBackend* backend() const { return m_backend.get(); }

    void input() override;

    const InputSnapshot& snapshot() const { return m_snapshot; }
    float axis(Axis axis) const;
    float axisRaw(Axis axis) const;
    // Logs a bad key, axis or button name once per runtime.
    void reportUnknown(std::string_view what, std::string_view name);

    ScreenState screen;
    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    bool multiTouchEnabled = true;
    // Something takes typed text this frame (a text field being edited) in that area of the
    // screen (pixels from the bottom left): the window then turns its text input on, which shows
    // the on-screen keyboard of a touch screen, and an input method's candidates open beside the
    // area. Asked for in every frame it is wanted, so one that stops asking (ended, hidden,
    // destroyed) lets it go.
    void requestTextInput(const TextInputArea& area) {
        m_textInputRequested = true;
        m_textInputArea = area;
    }
    bool textInputRequested() const { return m_textInputRequested; }
    // The area of this frame's request; empty without one.
    const TextInputArea& textInputArea() const { return m_textInputArea; }

private:
    float keyRaw(Axis axis) const;

    Runtime& m_runtime;
    std::unique_ptr<InputBackend> m_backend;
    InputSnapshot m_snapshot;
    std::array<float, 2> m_smoothed{}; // Horizontal, Vertical
    bool m_textInputRequested = false;
    TextInputArea m_textInputArea;
    std::set<std::string, std::less<>> m_reported;
};

} // namespace engine

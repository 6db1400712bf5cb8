#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct AxisKeys {
    std::string_view negative, positive, altNegative, altPositive;
};
constexpr std::array<AxisKeys, 2> kAxisKeys = {{{"left", "right", "a", "d"}, {"down", "up", "s", "w"}}};

} // namespace

void InputSnapshot::press(int key) {
    if (key < 0 || key >= kKeyCount || m_held[key]) return; // unmapped, or key repeat
    m_held.set(key);
    m_down.set(key);
}

// A press and a release in one poll leave the key not held, with both its down and its up set for
// that frame.
void InputSnapshot::release(int key) {
    if (key < 0 || key >= kKeyCount || !m_held[key]) return;
    m_held.reset(key);
    m_up.set(key);
}

void InputSnapshot::moveMouse(Vector2 position) {
    m_mousePosition = position;
}

void InputSnapshot::addMouseDelta(Vector2 delta) {
    m_mouseDelta += delta;
}

void InputSnapshot::setAxis(Axis axis, float value) {
    m_axes[int(axis)] = std::clamp(value, -1.0f, 1.0f);
}

Touch* InputSnapshot::findTouch(int fingerId) {
    // A touch that ended this frame is done: a finger landing on its id is a new touch.
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) {
        return t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    return it == m_touches.end() ? nullptr : &*it;
}

void InputSnapshot::touchDown(int fingerId, Vector2 position) {
    // A second down for a known finger only moves it, so a finger id has one entry at most.
    if (findTouch(fingerId)) return touchMove(fingerId, position);
    m_touches.push_back({fingerId, position, Vector2(0.0f), TouchPhase::Began});
}

void InputSnapshot::touchMove(int fingerId, Vector2 position) {
    Touch* touch = findTouch(fingerId);
    if (!touch) return;
    // Adds up over one poll: going from 10 to 14 to 17 gives a delta of 7.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A new touch that moves in its first frame stays Began, so a reader still sees it start.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void InputSnapshot::touchUp(int fingerId, Vector2 position, bool canceled) {
    Touch* touch = findTouch(fingerId);
    if (!touch) return;
    // Moves first so that the last stretch counts in the delta; the phase is set afterwards
    // because touchMove may write Moved.
    touchMove(fingerId, position);
    touch->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputSnapshot::type(std::string_view text) {
    m_typed += text;
    m_composition.clear();
}

void InputSnapshot::beginFrame() {
    m_typed.clear();
    m_down.reset();
    m_up.reset();
    m_mouseDelta = Vector2(0.0f);
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
}

void InputSystem::input() {
    m_snapshot.beginFrame();
    m_textInputRequested = false;
    m_textInputArea = {};
    if (m_backend) m_backend->poll(m_snapshot, m_runtime.clock().unscaledTime);
    float dt = m_runtime.clock().unscaledDeltaTime;
    for (int i = 0; i < 2; ++i) {
        float raw = keyRaw(Axis(i));
        float& value = m_smoothed[std::size_t(i)];
        if (raw != 0.0f && value * raw < 0.0f) value = 0.0f;
        float speed = raw != 0.0f ? InputSettings::kSensitivity : InputSettings::kGravity;
        value = math::moveTowards(value, raw, speed * dt);
    }
}

float InputSystem::keyRaw(Axis axis) const {
    const AxisKeys& keys = kAxisKeys[std::size_t(axis)];
    auto held = [&](std::string_view a, std::string_view b) {
        return m_snapshot.held(keyCode(a)) || m_snapshot.held(keyCode(b));
    };
    // Opposite keys held together cancel to 0, while "left" and "a" together still give -1.
    return float(held(keys.positive, keys.altPositive)) - float(held(keys.negative, keys.altNegative));
}

namespace {
// The source of larger magnitude; the analog input reads zero inside the dead zone.
float combine(float own, float analog) {
    if (std::abs(analog) < InputSettings::kDeadZone) analog = 0.0f;
    // A tie goes to the first source: 0.3 against an analog -0.8 gives -0.8, but 1 against -1
    // gives 1.
    return std::abs(analog) > std::abs(own) ? analog : own;
}
} // namespace

float InputSystem::axis(Axis axis) const {
    switch (axis) {
    case Axis::Horizontal:
    case Axis::Vertical:
        return combine(m_smoothed[std::size_t(axis)], m_snapshot.axisInput(axis));
    default:
        return axisRaw(axis);
    }
}

float InputSystem::axisRaw(Axis axis) const {
    switch (axis) {
    case Axis::Horizontal:
    case Axis::Vertical:
        return combine(keyRaw(axis), m_snapshot.axisInput(axis));
    case Axis::MouseX:
        // A movement of 20 pixels gives 2.0: the mouse part is not limited to 1, unlike the analog
        // input, which setAxis clamps.
        return combine(m_snapshot.mouseDelta().x * InputSettings::kMouseSensitivity,
                       m_snapshot.axisInput(axis));
    case Axis::MouseY:
        return combine(m_snapshot.mouseDelta().y * InputSettings::kMouseSensitivity,
                       m_snapshot.axisInput(axis));
    }
    return 0.0f;
}

void InputSystem::reportUnknown(std::string_view what, std::string_view name) {
    // The kind is part of the entry, so one bad name used both as a key and as an axis is logged
    // once for each.
    if (!m_reported.emplace(fmt::format("{} {}", what, name)).second) return;
    Log::error(fmt::format("Input: unknown {} \"{}\"", what, name));
}

} // namespace engine

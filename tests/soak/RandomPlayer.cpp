/*
 * Turns seeded dice into one frame's input on every poll. Keys, mouse clicks and fingers are kept
 * with a countdown of polls; later polls count them down and release them, so a press made here
 * needs no other call to end it. Points for clicks and landing fingers are chosen at random or
 * taken from the middle of a reachable control, and pass the same test for forbidden buttons
 * first. All draws share one generator, so adding, removing or reordering a draw changes the rest
 * of the run for a given seed.
 */
#include "RandomPlayer.h"

#include "Scripts/UI/BotonDiscord.h"
#include "Scripts/UI/BotonSalir.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace soak {

namespace {

using engine::Vector2;

// Odds per frame, at 60 frames a second.
constexpr double kKeyPress = 0.06;
constexpr double kAxisChange = 0.01;
// At 60 polls a second this gives about 15 small movements a second, while the pointer jumps below
// come about 1.2 times a second.
constexpr double kMouseMove = 0.25;
constexpr double kPointerMove = 0.02;
constexpr double kRandomPress = 0.01;
// In the menus every two seconds; in the house every half a minute, so a match lasts minutes
// before a press of the settings' menu button ends it.
constexpr double kControlPress = 1.0 / 120.0;
constexpr double kControlPressInTheHouse = 1.0 / 1800.0;
// On a touch screen only: the event system takes the mouse only while no finger is down.
constexpr double kFingerDown = 0.05;
constexpr double kFingerMove = 0.5;
// Shared by random touches and taps on controls; either is dropped while this many fingers are
// down.
constexpr std::size_t kMostFingers = 5;
constexpr double kTextTyped = 0.02;
// In UTF-8 these pieces take from one byte (the letters) to four (the last one), so text handling
// meets each length.
constexpr std::array<std::string_view, 8> kTypedPieces = {"a",      "Z",      "7",      " ",
                                                          "\u00f1", "\u00c1", "\u20ac", "\U0001F47B"};

// The walk is held long, the rest is tapped.
constexpr std::array<std::string_view, 8> kWalkKeys = {"w", "a", "s", "d", "up", "down", "left", "right"};
constexpr std::array<std::string_view, 16> kTapKeys = {
    "left shift", "space",   "c",      "q",   "e",         "r", "l",  "t",
    "escape",     "mouse 1", "return", "tab", "backspace", "1", "f1", "m"};

// Null at the root, which is what ends the climbs in pressable and randomControl.
engine::GameObject* parentOf(engine::GameObject* object) {
    engine::Transform* parent = object->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

} // namespace

RandomPlayer::RandomPlayer(engine::Runtime& runtime, std::uint32_t seed)
    : m_runtime(runtime), m_random(seed) {}

void RandomPlayer::poll(engine::InputSnapshot& snapshot, double) {
    // The scene's handle is remembered so that the touch switch is drawn once on arrival, not on
    // each frame spent in the menu.
    if (int scene = m_runtime.activeScene().handle; scene != m_scene) {
        m_scene = scene;
        if (m_runtime.activeScene().name == "EscenaMenu" && chance(0.5)) m_touch = !m_touch;
    }
    pressKeys(snapshot);
    holdAxes(snapshot);
    // The fingers down move before any lands: a finger moved in the poll it lands in would
    // land where it was moved to, which no check saw (the quit button, say).
    touchScreen(snapshot);
    moveMouse(snapshot);
    pressControl(snapshot);
    typeText(snapshot);
}

void RandomPlayer::typeText(engine::InputSnapshot& snapshot) {
    if (!chance(kTextTyped)) return;
    // A code the menu knows now and then, else a few letters, digits or wider characters.
    if (chance(0.1)) {
        // Each code comes up with odds 0.02 x 0.1 x 0.5 = 0.001, about one poll in a thousand.
        snapshot.type(chance(0.5) ? "BLANZ" : "quorl");
        return;
    }
    // The count is drawn once, before the loop; both bounds of between are inclusive, hence the
    // size minus one.
    for (int i = between(1, 3); i > 0; --i)
        snapshot.type(kTypedPieces[std::size_t(between(0, int(kTypedPieces.size()) - 1))]);
}

void RandomPlayer::pressKeys(engine::InputSnapshot& snapshot) {
    // Releases come before new presses. A key pushed with framesLeft 1 is pressed in this poll and
    // released in the next. Mouse buttons pressed by pressAt sit in the same list and are let go
    // here as well.
    for (Held& held : m_keys) {
        if (--held.framesLeft <= 0) snapshot.release(held.key);
    }
    std::erase_if(m_keys, [](const Held& held) { return held.framesLeft <= 0; });
    if (!chance(kKeyPress)) return;
    bool walk = chance(0.5);
    std::string_view name = walk ? kWalkKeys[std::size_t(between(0, int(kWalkKeys.size()) - 1))]
                                 : kTapKeys[std::size_t(between(0, int(kTapKeys.size()) - 1))];
    int key = engine::keyCode(name);
    // A second entry for a held key would let the shorter countdown release it while the longer
    // one still runs.
    if (snapshot.held(key)) return;
    snapshot.press(key);
    // Walk keys last from 10 to 240 polls, up to four seconds; taps last at most a third of a
    // second.
    m_keys.push_back({key, walk ? between(10, 240) : between(1, 20)});
}

void RandomPlayer::holdAxes(engine::InputSnapshot& snapshot) {
    if (!chance(kAxisChange)) return;
    auto axis = engine::Axis(between(0, engine::kAxisCount - 1));
    bool look = axis == engine::Axis::MouseX || axis == engine::Axis::MouseY;
    // Half of the draws centre the axis; the others pick a value within 1 of zero, or within 0.5
    // for the two look axes. No countdown applies: a value is replaced only when the same axis is
    // drawn again.
    snapshot.setAxis(axis, chance(0.5) ? 0.0f : uniform(-1.0f, 1.0f) * (look ? 0.5f : 1.0f));
}

void RandomPlayer::moveMouse(engine::InputSnapshot& snapshot) {
    if (chance(kMouseMove)) snapshot.addMouseDelta({uniform(-30.0f, 30.0f), uniform(-30.0f, 30.0f)});
    if (chance(kPointerMove)) snapshot.moveMouse(randomPoint());
    if (chance(kRandomPress)) {
        Vector2 at = randomPoint();
        if (pressable(at)) pressAt(snapshot, at);
    }
}

void RandomPlayer::touchScreen(engine::InputSnapshot& snapshot) {
    // Runs even when m_touch is off, so fingers still down after a switch to desktop are lifted
    // when their countdown ends.
    for (Finger& finger : m_fingers) {
        if (--finger.framesLeft <= 0) {
            snapshot.touchUp(finger.id, finger.at, chance(0.1));
        } else if (chance(kFingerMove)) {
            const engine::ScreenState& screen = m_runtime.system<engine::InputSystem>().screen;
            // Keeps a dragged finger on the screen: at x = 5, a step of -20 gives 0.
            finger.at = glm::clamp(finger.at + Vector2(uniform(-20.0f, 20.0f), uniform(-20.0f, 20.0f)),
                                   Vector2(0.0f), Vector2(float(screen.width), float(screen.height)));
            snapshot.touchMove(finger.id, finger.at);
        }
    }
    std::erase_if(m_fingers, [](const Finger& finger) { return finger.framesLeft <= 0; });
    // The odds come last, so no number is drawn on a desktop screen or with the fingers full.
    if (!m_touch || m_fingers.size() >= kMostFingers || !chance(kFingerDown)) return;
    Vector2 at = randomPoint();
    if (!pressable(at)) return;
    fingerDown(snapshot, at, between(1, 180));
}

void RandomPlayer::pressControl(engine::InputSnapshot& snapshot) {
    bool house = m_runtime.activeScene().name == "EscenaJuego";
    if (!chance(house ? kControlPressInTheHouse : kControlPress)) return;
    // With no reachable control the press is skipped, not tried again in this poll.
    if (std::optional<Vector2> at = randomControl()) pressAt(snapshot, *at);
}

// A tap on a touch screen, else a click of the left button that lasts a few frames.
void RandomPlayer::pressAt(engine::InputSnapshot& snapshot, Vector2 at) {
    if (m_touch) {
        if (m_fingers.size() >= kMostFingers) return;
        fingerDown(snapshot, at, between(1, 15));
        return;
    }
    int button = engine::mouseButtonKey(0);
    // A click already under way is left to finish; moving the pointer now would turn it into a
    // drag.
    if (snapshot.held(button)) return;
    // The pointer goes to the place first, so that the button goes down there and not where the
    // pointer was.
    snapshot.moveMouse(at);
    snapshot.press(button);
    m_keys.push_back({button, between(1, 15)});
}

void RandomPlayer::fingerDown(engine::InputSnapshot& snapshot, Vector2 at, int frames) {
    int id = 0;
    // Takes the lowest id not in use: with 0 and 2 down, the new finger gets 1. Both callers check
    // kMostFingers first, so ids stay between 0 and 4.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    snapshot.touchDown(id, at);
    m_fingers.push_back({id, at, frames});
}

bool RandomPlayer::pressable(Vector2 at) const {
    engine::GameObject* hit = m_runtime.system<engine::EventSystem>().raycast(at).gameObject.get();
    // Climbs from the object hit to the root, because the ray may meet a label or image inside a
    // forbidden button. A point that hits nothing is pressable.
    for (; hit; hit = parentOf(hit)) {
        if (hit->getComponent<BotonSalir>() || hit->getComponent<BotonDiscord>()) return false;
    }
    return true;
}

std::optional<Vector2> RandomPlayer::randomControl() {
    auto& events = m_runtime.system<engine::EventSystem>();
    std::vector<Vector2> controls;
    for (const auto& object : m_runtime.objects()) {
        auto* rect = object->getComponent<engine::RectTransform>();
        if (!rect || !object->activeInHierarchy()) continue;
        bool control =
            std::any_of(object->components().begin(), object->components().end(), [](const auto& c) {
                // A control is recognised by the handler interfaces its components implement, so
                // new kinds of button need no entry here.
                return dynamic_cast<engine::IPointerDownHandler*>(c.get()) ||
                       dynamic_cast<engine::IPointerClickHandler*>(c.get());
            });
        if (!control) continue;
        std::array<engine::Vector3, 4> corners = rect->worldCorners();
        // The middle of two opposite corners: (100, 50) and (300, 90) give (200, 70).
        Vector2 centre((corners[0] + corners[2]) / 2.0f);
        // The ray must meet the control itself or something inside it. If another object covers
        // the centre, the climb ends at null and the control is left out.
        engine::GameObject* hit = events.raycast(centre).gameObject.get();
        while (hit && hit != object.get())
            hit = parentOf(hit);
        if (hit && pressable(centre)) controls.push_back(centre);
    }
    // Must come before the draw, as an empty list would ask between for the range 0 to -1, which
    // the distribution does not allow.
    if (controls.empty()) return std::nullopt;
    return controls[std::size_t(between(0, int(controls.size()) - 1))];
}

Vector2 RandomPlayer::randomPoint() {
    // The size is read at each call, so points follow the screen's current dimensions.
    const engine::ScreenState& screen = m_runtime.system<engine::InputSystem>().screen;
    return {uniform(0.0f, float(screen.width)), uniform(0.0f, float(screen.height))};
}

} // namespace soak

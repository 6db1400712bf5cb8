#pragma once
// The route player's hands and feet: it plays the game by the keyboard and the mouse alone, or
// by touch alone, in closed loop. Each frame it reads the game's state, decides and sends input, which it
// also keeps as a replay's events: the headless program and the window play them to the same end, since both
// step the same fixed frame. It clicks the menu's controls once they can take a click, walks the navigation
// mesh's paths (opening the closed doors on its way), stands where its body fits and the view reaches what it
// uses, aims with mouse moves and presses "e". Not part of the game: tools/play-route and tests/e2e drive it.
#include "engine/core/Math.h"
#include "engine/input/Replay.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class Elemento;
class Objeto;
class Puerta;

namespace engine {
class Collider;
class GameObject;
class Runtime;
class ScriptedInput;
class Transform;
} // namespace engine

namespace route {

// The player cannot go on; the message names the step and the place.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player died: what was under way is left, and the match goes on after the respawn.
struct Died {};

class RoutePlayer {
public:
    // touch: by the HUD's joystick, look pad and buttons, and taps in the menu, instead.
    RoutePlayer(engine::Runtime& runtime, engine::ScriptedInput& input, bool touch = false);

    // Every input event sent so far, each with its time first.
    const nlohmann::ordered_json& events() const { return m_events; }
    // Seconds since the first frame, unscaled.
    double now() const;
    // What is under way, for messages.
    void step(std::string name) { m_step = std::move(name); }

    // One frame of the game; throws Died on the frame the player dies.
    void frame();
    void runFor(double seconds);
    // Frames until done() holds; Stuck after that many seconds.
    void runUntil(const std::function<bool()>& done, double seconds, const std::string& what);
    void waitForScene(const std::string& scene, double seconds);

    // Clicks the screen object once the pointer would reach it there.
    void click(engine::GameObject& target);

    // Waits, keys and mouse still, until the player can move and look.
    void waitForControl(double seconds);
    // Walks to those feet, opening the closed doors on the way, or until until() holds.
    void walkTo(const engine::Vector3& feet, const std::function<bool()>& until = {});
    // Uses the element: from where the player stands if the view reaches it, else from the
    // nearest place where it does and the body fits. Stuck when there is none.
    void use(Elemento& element);
    // Keeps the element in view until done() holds, for at most that many seconds; false when
    // it did not hold.
    bool keepInView(Elemento& element, const std::function<bool()>& done, double seconds);
    // Takes the item, opening the drawer that holds it first.
    void take(Objeto& item);
    // Uses the item, opening the drawer that holds it first.
    void useFromDrawer(Objeto& item);
    // Goes where the element is in view, standing.
    void approach(Elemento& element);
    // Locks the closed door ("l") from where he stands, once it is in view.
    void lock(Puerta& door);
    // Fires the weapon in hand ("space") once its shot hits first what target() gives (null
    // while nothing is in line), aiming at it meanwhile; Stuck after that many seconds. A shot
    // that leaves from a muzzle beside the view (a dart from the in-hand blowgun) flies parallel
    // to it: the view is aimed so that the line from the muzzle runs through the target.
    void shoot(const std::function<engine::Collider*()>& target, double seconds, const std::string& what,
               const engine::Transform* muzzle = nullptr);
    // The player's feet.
    engine::Vector3 here() const;

    [[noreturn]] void fail(const std::string& what) const;

private:
    struct Leg; // how a walk along one path ended

    double eventTime() const;
    void send(const engine::InputEvent& event, const nlohmann::ordered_json& what);
    void tap(const std::string& key);
    // Touch play: a finger at a screen point, the joystick held as the axes are, a finger
    // kept on the look pad, a tap on the HUD button that does what the key does.
    void touch(int finger, engine::TouchPhase phase, engine::Vector2 at);
    void tapAt(engine::Vector2 at);
    void holdStick();
    void lookBy(engine::Vector2 pixels);
    void liftFingers();
    void setKey(const std::string& key, bool down);
    void setAxis(engine::Axis axis, float value);
    void setRunning(bool running);
    void stand();
    void turn(float yaw, float pitch);
    float aim(const engine::Vector3& point);
    bool aimAt(Elemento& element, double seconds);
    bool comeInView(Elemento& element);

    Leg follow(const std::vector<engine::Vector3>& corners, const std::function<bool()>& until);
    // A closed door less than 1.3 m ahead on the way to the point.
    Puerta* closedDoorAhead(const engine::Vector3& at, const engine::Vector3& to) const;
    void openDoor(Puerta& door);
    void backOff();
    std::vector<engine::Vector3> path(const engine::Vector3& feet) const;
    // Crouches or stands up.
    void crouch(bool down);
    std::vector<engine::Vector3> standingSpots(Elemento& element, float eyeHeight) const;
    bool roomForTheBody(const engine::Vector3& feet) const;
    bool seenFrom(const engine::Vector3& eye, Elemento& element) const;
    bool inReach(Elemento& element) const;
    engine::GameObject& player() const;

    engine::Runtime& m_runtime;
    engine::ScriptedInput& m_input;
    bool m_touch = false;
    std::optional<engine::Vector2> m_stick; // the joystick's finger, where it is down
    std::optional<engine::Vector2> m_look;  // and the look pad's
    engine::Vector2 m_lookMoved{0.0f};      // its last move, which the look reads a frame later
    double m_lookMovedAt = -1.0;
    nlohmann::ordered_json m_events = nlohmann::ordered_json::array();
    float m_sideways = 0.0f; // the axes held: Horizontal
    float m_forward = 0.0f;  // and Vertical
    bool m_running = false;
    bool m_dead = false;
    float m_eyeHeight = 1.7f; // above the feet, standing
    int m_detours = 0;        // backing off in the walk under way
    std::string m_step = "the menu";
};

// The height of the storey's floor under a point of the house.
float floorUnder(const engine::Vector3& point);

// The point of the element that the view aims at: the middle of its collider.
engine::Vector3 aimPoint(const Elemento& element);

// The first of the targets whose collider the shot's ray from the eye reaches before anything
// else it stops at, within the look's reach up and down; null when none is in line.
engine::Collider* inLine(const std::vector<engine::GameObject*>& targets);

} // namespace route

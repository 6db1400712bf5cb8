#include "RoutePlayer.h"

#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Vista.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using engine::Vector3;

namespace route {

namespace {

constexpr float kFrame = 1.0f / 60.0f; // the headless program's frame
// Touch play on the 1280 x 720 screen: a finger each for the joystick, the look pad and the
// buttons; the joystick's press in its area, the look pad's away from the buttons.
constexpr int kStickFinger = 0, kLookFinger = 1, kButtonFinger = 2;
constexpr engine::Vector2 kStickHome{220.0f, 220.0f};
constexpr engine::Vector2 kLookHome{990.0f, 540.0f};
constexpr float kBodyHeight = 0.99f; // the player's body above his feet
constexpr float kBodyRadius = 0.4f;  // his capsule's
constexpr float kReach = 1.95f;      // from the eye to the middle of what it uses: the view ray reaches 2 m
constexpr float kCrouchDrop = 0.8f;  // how much lower the eye is crouched
constexpr float kSteepest = 58.0f;   // degrees up or down: the look stops at 60
constexpr float kOutOfTheHouse = -6.0f; // below the basement's floor
constexpr float kDegrees = 57.29578f;

float flatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The way from a to b seen from above, in degrees of yaw.
float bearing(const Vector3& a, const Vector3& b) {
    return std::atan2(b.x - a.x, b.z - a.z) * kDegrees;
}

// The degrees the view turns rightwards to face the point from there.
float yawTo(const Vector3& from, const Vector3& point) {
    return engine::math::deltaAngle(bearing({0, 0, 0}, engine::Camera::main()->transform().forward()),
                                    bearing(from, point));
}

// The degrees the view looks up.
float viewPitch() {
    Vector3 view = engine::Camera::main()->transform().forward();
    return std::atan2(view.y, std::hypot(view.x, view.z)) * kDegrees;
}

float length(const std::vector<Vector3>& corners) {
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        total += glm::length(corners[i + 1] - corners[i]);
    return total;
}

// What the view's ray sees, as the game's view has it.
std::uint32_t viewLayers() {
    return engine::LayerMask::getMask(
        {"Elemento", "ElementoConColision", "Hueso", "Estatico", "ElementoDinamicoDelEscenario"});
}

// What the shotgun's shot stops at: it passes the walls.
std::uint32_t shotLayers() {
    return engine::LayerMask::getMask({"Hueso", "Elemento", "RealTimeLight"});
}

// What the shot from the eye along that way hits first, if anything.
engine::Collider* shotHit(const Vector3& eye, const Vector3& way) {
    engine::RaycastHit hit;
    return engine::Physics::raycast(eye, way, hit, 100.0f, shotLayers()) ? hit.collider : nullptr;
}

Tirador* drawerHolding(const Objeto& item) {
    for (const engine::Ref<Tirador>& drawer : EstadoEscena::estadoEscena->cajones) {
        if (drawer && drawer->objeto_asociado.get() == &item) return drawer.get();
    }
    return nullptr;
}

} // namespace

float floorUnder(const Vector3& point) {
    for (float floor : {3.0f, 0.0f, -3.0f}) {
        if (point.y >= floor - 0.1f) return floor;
    }
    return -3.0f;
}

Vector3 aimPoint(const Elemento& element) {
    if (const auto* collider = element.gameObject().getComponent<engine::Collider>())
        return collider->bounds().center;
    return element.transform().position();
}

engine::Collider* inLine(const std::vector<engine::GameObject*>& targets) {
    Vector3 eye = engine::Camera::main()->transform().position();
    for (engine::GameObject* target : targets) {
        auto* collider = target->getComponent<engine::Collider>();
        if (!collider || !collider->enabled()) continue;
        Vector3 point = collider->bounds().center;
        if (std::abs(std::atan2(point.y - eye.y, flatDistance(eye, point)) * kDegrees) > kSteepest) continue;
        if (shotHit(eye, engine::math::normalized(point - eye)) == collider) return collider;
    }
    return nullptr;
}

// How a walk along one path ended: at its end, before a closed door, or to be planned again.
struct RoutePlayer::Leg {
    bool arrived = false;
    Puerta* door = nullptr;
};

RoutePlayer::RoutePlayer(engine::Runtime& runtime, engine::ScriptedInput& input, bool touch)
    : m_runtime(runtime), m_input(input), m_touch(touch) {}

double RoutePlayer::now() const {
    return m_runtime.clock().unscaledTime;
}

void RoutePlayer::frame() {
    m_runtime.frame(kFrame);
    Jugador* jugador = m_runtime.findObjectOfType<Jugador>();
    bool dead = jugador && jugador->muerto;
    if (dead && !m_dead) {
        m_dead = true;
        if (m_touch) liftFingers(); // the blink hides the controls under them
        engine::Log::message(fmt::format("{}: died at {:.2f} s, at ({:.1f}, {:.1f}, {:.1f})", m_step, now(),
                                         here().x, here().y, here().z));
        throw Died{};
    }
    m_dead = dead;
}

void RoutePlayer::runFor(double seconds) {
    for (double end = now() + seconds; now() < end - 1e-6;)
        frame();
}

void RoutePlayer::runUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
    for (double end = now() + seconds; !done(); frame()) {
        if (now() > end) fail("waited in vain for " + what);
    }
}

void RoutePlayer::waitForScene(const std::string& scene, double seconds) {
    runUntil([&] { return m_runtime.activeScene().name == scene; }, seconds, scene);
    engine::Log::message(fmt::format("{} at {:.2f} s", scene, now()));
}

// ---- The menu ----

void RoutePlayer::click(engine::GameObject& target) {
    auto* rect = target.getComponent<engine::RectTransform>();
    if (!rect) fail(target.name() + " is not on the screen");
    auto centre = [&] {
        std::array<Vector3, 4> corners = rect->worldCorners();
        return engine::Vector2((corners[0] + corners[2]) / 2.0f);
    };
    auto reaches = [&] {
        if (!target.activeInHierarchy()) return false;
        if (auto* control = target.getComponent<engine::Selectable>(); control && !control->interactable)
            return false;
        engine::GameObject* hit = m_runtime.system<engine::EventSystem>().raycast(centre()).gameObject.get();
        for (; hit; hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
            if (hit == &target) return true;
        }
        return false;
    };
    runUntil(reaches, 20.0, target.name() + " to take a click");
    engine::Vector2 at = centre();
    if (m_touch) {
        tapAt(at);
    } else {
        send(engine::InputEvent::mouse(eventTime(), at),
             {{"mouse", {int(std::lround(at.x)), int(std::lround(at.y))}}});
        tap("mouse 0");
    }
    frame();
}

// ---- Input ----

// The time of an event that the next frame plays: halfway to it, rounded to a millisecond.
double RoutePlayer::eventTime() const {
    return std::round((now() + kFrame / 2) * 1000.0) / 1000.0;
}

void RoutePlayer::send(const engine::InputEvent& event, const nlohmann::ordered_json& what) {
    m_input.add(event);
    nlohmann::ordered_json line = {{"time", event.time}};
    line.update(what);
    m_events.push_back(line);
}

void RoutePlayer::tap(const std::string& key) {
    if (m_touch) {
        static const std::map<std::string, std::string> kButtons = {
            {"e", "Mano"}, {"l", "CerraduraPuerta"}, {"c", "Agacharse"}, {"r", "DejarCaer"}};
        auto button = kButtons.find(key);
        if (button == kButtons.end()) fail("no button for the key " + key);
        engine::GameObject* object = m_runtime.find(button->second);
        if (!object) fail("no " + button->second + " on the screen");
        std::array<Vector3, 4> corners = object->getComponent<engine::RectTransform>()->worldCorners();
        tapAt(engine::Vector2((corners[0] + corners[2]) / 2.0f));
        return;
    }
    setKey(key, true);
    frame();
    setKey(key, false);
}

void RoutePlayer::touch(int finger, engine::TouchPhase phase, engine::Vector2 at) {
    static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    send(engine::InputEvent::touch(eventTime(), finger, phase, at),
         {{"touch", finger}, {"phase", kPhases[int(phase)]}, {"position", {at.x, at.y}}});
}

void RoutePlayer::tapAt(engine::Vector2 at) {
    touch(kButtonFinger, engine::TouchPhase::Began, at);
    frame();
    touch(kButtonFinger, engine::TouchPhase::Ended, at);
}

// The floating joystick comes under the finger's press; the knob's offset is the axes, a
// frame later.
void RoutePlayer::holdStick() {
    if (m_sideways == 0.0f && m_forward == 0.0f) {
        if (m_stick) touch(kStickFinger, engine::TouchPhase::Ended, *m_stick);
        m_stick.reset();
        return;
    }
    if (!m_stick) {
        m_stick = kStickHome;
        touch(kStickFinger, engine::TouchPhase::Began, kStickHome);
        frame();
    }
    const FP_Joystick& joystick = *m_runtime.findObjectOfType<FP_Joystick>();
    std::array<Vector3, 4> corners = joystick.rect->worldCorners();
    float perUnit = (corners[2].x - corners[0].x) / joystick.rect->sizeDelta().x;
    auto reach = [&](float axis) { return std::abs(axis) >= 1.0f ? axis * 1.5f : axis; };
    m_stick =
        kStickHome + engine::Vector2(reach(m_sideways), reach(m_forward)) * joystick.dragRadius * perUnit;
    touch(kStickFinger, engine::TouchPhase::Moved, *m_stick);
}

// The look turns by the pad's pixels as by the mouse's; the finger starts again from the
// middle of the pad before it would leave it.
void RoutePlayer::lookBy(engine::Vector2 pixels) {
    if (m_look && (std::abs(m_look->x + pixels.x - kLookHome.x) > 260.0f ||
                   std::abs(m_look->y + pixels.y - kLookHome.y) > 150.0f)) {
        touch(kLookFinger, engine::TouchPhase::Ended, *m_look);
        m_look.reset();
    }
    if (!m_look) {
        m_look = kLookHome;
        touch(kLookFinger, engine::TouchPhase::Began, kLookHome);
        frame(); // the pad's first frame gives no speed
        // Past the drag threshold and back, so that from now on every pixel turns the view.
        touch(kLookFinger, engine::TouchPhase::Moved, kLookHome + engine::Vector2(12.0f, 0.0f));
        frame();
        touch(kLookFinger, engine::TouchPhase::Moved, kLookHome);
        frame();
    }
    *m_look += pixels;
    touch(kLookFinger, engine::TouchPhase::Moved, *m_look);
    m_lookMoved = pixels;
    m_lookMovedAt = now();
}

void RoutePlayer::liftFingers() {
    if (m_stick) touch(kStickFinger, engine::TouchPhase::Ended, *m_stick);
    if (m_look) touch(kLookFinger, engine::TouchPhase::Ended, *m_look);
    m_stick.reset();
    m_look.reset();
    m_sideways = m_forward = 0.0f;
}

void RoutePlayer::setKey(const std::string& key, bool down) {
    if (down)
        send(engine::InputEvent::press(eventTime(), key), {{"press", key}});
    else
        send(engine::InputEvent::release(eventTime(), key), {{"release", key}});
}

void RoutePlayer::setAxis(engine::Axis axis, float value) {
    float& held = axis == engine::Axis::Horizontal ? m_sideways : m_forward;
    if (value == held) return;
    held = value;
    if (m_touch) return holdStick();
    send(engine::InputEvent::setAxis(eventTime(), axis, value),
         {{"axis", axis == engine::Axis::Horizontal ? "Horizontal" : "Vertical"}, {"value", value}});
}

void RoutePlayer::setRunning(bool running) {
    // The run button alone runs forward, and with the stick adds to it: touch play walks.
    if (running == m_running || m_touch) return;
    m_running = running;
    setKey("left shift", running);
}

void RoutePlayer::stand() {
    setAxis(engine::Axis::Horizontal, 0.0f);
    setAxis(engine::Axis::Vertical, 0.0f);
    setRunning(false);
}

// Moves the mouse by the degrees left to turn, in yaw (rightwards) and pitch (upwards), less
// what the look's smoothing still has to give.
void RoutePlayer::turn(float yaw, float pitch) {
    const FP_CameraLook& look = *player().getComponent<FP_CameraLook>();
    float perPixel = look.LookSensitivity / 10.0f;
    float t = std::clamp(look.Smooth * kFrame, 0.0f, 1.0f);
    engine::Vector2 coming = look.lookAt * perPixel * (1.0f - t) / t;
    // The look reads the pad's speed of the frame before: what the finger moved then is to come.
    if (m_touch && now() - m_lookMovedAt < 1.5 * kFrame) coming += m_lookMoved * perPixel;
    engine::Vector2 pixels(std::round((yaw - coming.x) / perPixel),
                           std::round((pitch - coming.y) / perPixel));
    pixels = glm::clamp(pixels, -80.0f, 80.0f);
    if (m_touch) {
        if (pixels != engine::Vector2(0.0f)) lookBy(pixels);
    } else if (pixels != engine::Vector2(0.0f))
        send(engine::InputEvent::mouseMove(eventTime(), pixels),
             {{"mouseMove", {int(pixels.x), int(pixels.y)}}});
}

// Turns the view towards the point for a frame; the degrees it was off.
float RoutePlayer::aim(const Vector3& point) {
    stand();
    Vector3 eye = engine::Camera::main()->transform().position();
    float yaw = yawTo(eye, point);
    float pitch = std::atan2(point.y - eye.y, flatDistance(eye, point)) * kDegrees - viewPitch();
    turn(yaw, pitch);
    frame();
    return std::hypot(yaw, pitch);
}

// ---- The house ----

void RoutePlayer::waitForControl(double seconds) {
    stand();
    crouch(false);
    runUntil(
        [&] {
            // The hands' controller shows after the movement's, at the blink's end.
            auto* fp = player().getComponent<FP_Controller>();
            return fp && fp->isActiveAndEnabled() && !m_dead && Controlador::controlador &&
                   Controlador::controlador->isActiveAndEnabled();
        },
        seconds, "control of the player");
    m_eyeHeight = engine::Camera::main()->transform().position().y - here().y;
}

void RoutePlayer::crouch(bool down) {
    auto& fp = *player().getComponent<FP_Controller>();
    if (fp.crouch == down) return;
    tap("c");
    runFor(0.5); // the body and the view go down, or up
}

void RoutePlayer::walkTo(const Vector3& feet, const std::function<bool()>& until) {
    m_detours = 0;
    for (int legs = 0;; ++legs) {
        if (legs == 16) fail("too many doors and detours on the way");
        Leg leg = follow(path(feet), until);
        if (leg.arrived) return;
        if (leg.door) openDoor(*leg.door);
    }
}

void RoutePlayer::use(Elemento& element) {
    const std::string name = element.gameObject().name();
    bool crouched = !(inReach(element) && aimAt(element, 1.5)) && comeInView(element);
    runUntil([&] { return element.accion != Elemento::Accion::SinAccion; }, 1.0,
             name + " to offer its action");
    tap("e");
    frame();
    if (crouched) crouch(false);
    Psicopata* killer = m_runtime.findObjectOfType<Psicopata>();
    engine::Log::message(
        fmt::format("{}: used {} at {:.2f} s{}", m_step, name, now(),
                    killer ? fmt::format(", the killer {}", Psicopata::nombre(killer->estado())) : ""));
}

// Goes where the element is in view and aims at it; whether he crouched for it. What lies low
// is in reach only crouched, since the look stops at 60 degrees down.
bool RoutePlayer::comeInView(Elemento& element) {
    const std::string name = element.gameObject().name();
    Vector3 point = aimPoint(element);
    if (point.y < kOutOfTheHouse) fail(name + " fell out of the house");
    bool crouched = false;
    std::vector<Vector3> spots = standingSpots(element, m_eyeHeight);
    if (spots.empty()) {
        spots = standingSpots(element, m_eyeHeight - kCrouchDrop);
        crouched = true;
    }
    if (spots.empty())
        fail(fmt::format("no place to use {} at ({:.2f}, {:.2f}, {:.2f}) from", name, point.x, point.y,
                         point.z));
    for (std::size_t i = 0; i < spots.size() && i < 4; ++i) {
        walkTo(spots[i]);
        if (crouched) crouch(true);
        if (aimAt(element, 2.0)) return crouched;
    }
    fail(name + " never in view");
}

bool RoutePlayer::keepInView(Elemento& element, const std::function<bool()>& done, double seconds) {
    for (double end = now() + seconds; !done(); aim(aimPoint(element))) {
        if (now() > end) return false;
    }
    return true;
}

void RoutePlayer::take(Objeto& item) {
    if (Cartera::cartera->objeto_en_mano.get() == &item) return;
    useFromDrawer(item);
    if (Cartera::cartera->objeto_en_mano.get() != &item) fail(item.gameObject().name() + " is not in hand");
}

void RoutePlayer::useFromDrawer(Objeto& item) {
    if (Tirador* drawer = drawerHolding(item); drawer && !drawer->esta_abierto) {
        use(*drawer);
        runFor(0.6); // it slides out
    }
    use(item);
}

void RoutePlayer::approach(Elemento& element) {
    if (comeInView(element)) crouch(false);
}

void RoutePlayer::shoot(const std::function<engine::Collider*()>& target, double seconds,
                        const std::string& what, const engine::Transform* muzzle) {
    for (double end = now() + seconds;;) {
        if (now() > end) fail(what + " never in the shot's line");
        engine::Collider* collider = target();
        if (!collider) {
            stand();
            frame();
            continue;
        }
        const engine::Transform& view = engine::Camera::main()->transform();
        Vector3 from = muzzle ? muzzle->position() : view.position();
        engine::Collider* hit = shotHit(from, view.forward());
        if (aim(collider->bounds().center - (from - view.position())) < 1.0f && hit &&
            hit->compareTag(collider->gameObject().tag()))
            break;
    }
    tap("space");
    frame();
    Psicopata* killer = m_runtime.findObjectOfType<Psicopata>();
    engine::Log::message(
        fmt::format("{}: shot {} at {:.2f} s{}", m_step, what, now(),
                    killer ? fmt::format(", the killer {}", Psicopata::nombre(killer->estado())) : ""));
}

Vector3 RoutePlayer::here() const {
    return player().transform().position() - Vector3(0.0f, kBodyHeight, 0.0f);
}

void RoutePlayer::fail(const std::string& what) const {
    Vector3 at = m_runtime.findGameObjectsWithTag("Jugador").empty() ? Vector3(0.0f) : here();
    throw Stuck(
        fmt::format("{}: {} at ({:.2f}, {:.2f}, {:.2f}), {:.2f} s", m_step, what, at.x, at.y, at.z, now()));
}

// Aims until the view finds the element; false when it does not within those seconds.
bool RoutePlayer::aimAt(Elemento& element, double seconds) {
    Vector3 point = aimPoint(element);
    for (double end = now() + seconds; now() < end;) {
        bool aimed = aim(point) < 1.0f;
        if (aimed && Vista::vista && Vista::vista->elemento_en_vista.get() == &element) return true;
    }
    return false;
}

// Walks the path, steering by the view.
RoutePlayer::Leg RoutePlayer::follow(const std::vector<Vector3>& corners,
                                     const std::function<bool()>& until) {
    std::size_t next = 1;
    float best = 1e9f;
    double since = now();
    for (;;) {
        Vector3 at = here();
        while (next + 1 < corners.size() && flatDistance(at, corners[next]) < 0.35f)
            ++next;
        float left = flatDistance(at, corners[next]);
        for (std::size_t i = next; i + 1 < corners.size(); ++i)
            left += flatDistance(corners[i], corners[i + 1]);
        if (left < 0.1f || (until && until())) {
            stand();
            frame();
            return {true, nullptr};
        }
        if (Jugador* jugador = player().getComponent<Jugador>(); jugador && jugador->gravedad) {
            stand(); // through a collapsing floor: the way goes on from where he lands
            runUntil([&] { return !jugador->gravedad; }, 5.0, "the landing");
            return {};
        }
        if (Puerta* door = closedDoorAhead(at, corners[next])) {
            stand();
            return {false, door};
        }
        auto* fp = player().getComponent<FP_Controller>();
        if (!fp || !fp->isActiveAndEnabled()) {
            since = now(); // something else moves the player: a passage, a fall
        } else if (left < best - 0.05f) {
            best = left;
            since = now();
        } else if (now() - since > 2.0) {
            if (left < 0.4f) return {true, nullptr}; // as near as the body lets him
            backOff();
            return {};
        }
        float yaw = yawTo(at, corners[next]);
        turn(yaw, -viewPitch());
        float speed =
            std::abs(yaw) > 40.0f ? 0.0f : std::clamp(std::ceil(left / 1.5f * 4.0f) / 4.0f, 0.25f, 1.0f);
        setAxis(engine::Axis::Vertical, speed);
        setRunning(speed == 1.0f && left > 1.5f); // footsteps make no noise: running costs nothing
        frame();
    }
}

Puerta* RoutePlayer::closedDoorAhead(const Vector3& at, const Vector3& to) const {
    Vector3 way = engine::math::normalized(Vector3(to.x - at.x, 0.0f, to.z - at.z));
    for (Puerta* door : m_runtime.findObjectsOfType<Puerta>()) {
        if (door->esta_abierta || !door->box_collider) continue;
        Vector3 centre = door->box_collider->bounds().center;
        Vector3 off(centre.x - at.x, 0.0f, centre.z - at.z);
        float ahead = glm::dot(off, way);
        if (std::abs(centre.y - at.y - 1.0f) < 1.5f && ahead > 0.0f && ahead < 1.3f &&
            glm::length(off - way * ahead) < 0.8f)
            return door;
    }
    return nullptr;
}

void RoutePlayer::openDoor(Puerta& door) {
    const std::string name = door.gameObject().name();
    Vector3 centre = door.box_collider->bounds().center;
    runUntil([&] { return aim(centre) < 1.0f && Vista::vista->elemento_en_vista.get() == &door; }, 3.0,
             name + " in view");
    if (door.esta_bloqueada) tap("l");
    tap("e");
    runUntil([&] { return door.esta_abierta && !door.aun_en_animacion(); }, 3.0, name + " to open");
}

void RoutePlayer::lock(Puerta& door) {
    const std::string name = door.gameObject().name();
    Vector3 centre = door.box_collider->bounds().center;
    runUntil([&] { return aim(centre) < 1.0f && Vista::vista->elemento_en_vista.get() == &door; }, 3.0,
             name + " in view");
    tap("l");
    runUntil([&] { return door.esta_bloqueada; }, 1.0, name + " to lock");
}

// Steps back and aside, turning the other way each time, to come off what the body caught on.
void RoutePlayer::backOff() {
    if (++m_detours > 4) fail("stuck");
    setRunning(false);
    setAxis(engine::Axis::Vertical, -1.0f);
    setAxis(engine::Axis::Horizontal, m_detours % 2 ? 1.0f : -1.0f);
    runFor(0.4);
    stand();
}

std::vector<Vector3> RoutePlayer::path(const Vector3& feet) const {
    engine::NavMeshPath found;
    if (!engine::NavMesh::calculatePath(here(), feet, engine::NavMesh::AllAreas, found) ||
        found.status != engine::NavMeshPathStatus::PathComplete)
        fail(fmt::format("no way to ({:.2f}, {:.2f}, {:.2f})", feet.x, feet.y, feet.z));
    found.corners.push_back(feet); // from the mesh's edge, which keeps off the walls, to the feet
    return found.corners;
}

// Places on the mesh around the element from which the eye reaches it and where the body
// fits, nearest by the way there first. The mesh keeps the killer's narrower body off the
// walls; the player's own room is checked here.
std::vector<Vector3> RoutePlayer::standingSpots(Elemento& element, float eyeHeight) const {
    Vector3 point = aimPoint(element);
    float floor = floorUnder(point);
    std::vector<std::pair<float, Vector3>> found;
    for (float radius : {0.45f, 0.7f, 0.95f, 1.05f, 1.2f}) {
        for (int i = 0; i < 16; ++i) {
            float angle = glm::radians(22.5f * float(i));
            Vector3 probe(point.x + radius * std::sin(angle), floor, point.z + radius * std::cos(angle));
            engine::NavMeshHit hit;
            if (!engine::NavMesh::samplePosition(probe, hit, 0.3f, engine::NavMesh::AllAreas)) continue;
            Vector3 feet = hit.position;
            Vector3 eye = feet + Vector3(0.0f, eyeHeight, 0.0f);
            if (std::abs(feet.y - floor) > 0.4f || glm::length(point - eye) > kReach) continue;
            if (std::abs(std::atan2(point.y - eye.y, flatDistance(eye, point)) * kDegrees) > kSteepest)
                continue;
            if (!roomForTheBody(feet) || !seenFrom(eye, element)) continue;
            engine::NavMeshPath way;
            if (!engine::NavMesh::calculatePath(here(), feet, engine::NavMesh::AllAreas, way) ||
                way.status != engine::NavMeshPathStatus::PathComplete)
                continue;
            found.emplace_back(length(way.corners), feet);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector3> spots;
    for (const auto& [way, feet] : found)
        spots.push_back(feet);
    return spots;
}

// Nothing solid but the player himself within his radius, at his knees or at his chest.
bool RoutePlayer::roomForTheBody(const Vector3& feet) const {
    for (float height : {0.5f, 1.3f}) {
        for (engine::Collider* collider : engine::Physics::overlapSphere(
                 feet + Vector3(0.0f, height, 0.0f), kBodyRadius, engine::Physics::kDefaultLayers,
                 engine::Physics::Triggers::Ignore)) {
            if (!collider->compareTag("Jugador")) return false;
        }
    }
    return true;
}

bool RoutePlayer::seenFrom(const Vector3& eye, Elemento& element) const {
    engine::RaycastHit hit;
    Vector3 point = aimPoint(element);
    return engine::Physics::raycast(eye, engine::math::normalized(point - eye), hit, 2.0f, viewLayers()) &&
           hit.transform->gameObject().getComponent<Elemento>() == &element;
}

bool RoutePlayer::inReach(Elemento& element) const {
    Vector3 eye = engine::Camera::main()->transform().position();
    return glm::length(aimPoint(element) - eye) < kReach && seenFrom(eye, element);
}

engine::GameObject& RoutePlayer::player() const {
    std::vector<engine::GameObject*> players = m_runtime.findGameObjectsWithTag("Jugador");
    if (players.empty()) throw Stuck(m_step + ": no player");
    return *players.front();
}

} // namespace route

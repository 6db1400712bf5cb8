// record_route: plays the main road on Facil by input alone, from the menu through the house
// and the exit scene back to the menu, and writes every input it sent as a replay. The menu's
// clicks come from a replay of their own; in the house it walks the navigation mesh's paths,
// opens the closed doors on its way and aims the view at what it uses, steering from what it
// sees each frame as a player would. The headless program plays the replay it writes to the
// same end, since both step the same fixed frame from the same seed. tools/record-route runs it.
#include "GameTypes.h"

#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Vista.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/scene/JsonFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <unistd.h>

using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f; // the headless program's frame
constexpr float kBodyHeight = 0.99f;   // the player's body above his feet
constexpr float kDegrees = 57.29578f;

float flatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The way from a to b seen from above, in degrees of yaw.
float bearing(const Vector3& a, const Vector3& b) {
    return std::atan2(b.x - a.x, b.z - a.z) * kDegrees;
}

class RouteRecorder {
public:
    RouteRecorder(engine::Runtime& runtime, engine::ScriptedInput& input, nlohmann::ordered_json events)
        : m_runtime(runtime), m_input(input), m_events(std::move(events)) {}

    const nlohmann::ordered_json& events() const { return m_events; }

    void frame() {
        m_runtime.frame(kFrame);
        if (EstadoEscena::estadoEscena && EstadoEscena::estadoEscena->hora > 0) fail("the killer caught the player");
    }
    void runFor(double seconds) {
        for (double end = now() + seconds; now() < end - 1e-6;)
            frame();
    }
    void runUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
        for (double end = now() + seconds; !done(); frame()) {
            if (now() > end) fail("waited in vain for " + what);
        }
    }
    void waitForScene(const std::string& scene, double seconds) {
        runUntil([&] { return m_runtime.activeScene().name == scene; }, seconds, scene);
        engine::Log::message(fmt::format("{} at {:.2f} s", scene, now()));
    }

    // The opening blink ends with the hand's controls shown, and the use key with them.
    void waitForHands() {
        runFor(0.5); // the house is set up, and the blink started, on its first frame
        runUntil([] { return Controlador::controlador && Controlador::controlador->isActiveAndEnabled(); }, 10.0,
                 "the opening blink");
    }
    // Stands at those feet, facing level the way it walked.
    void walkTo(const std::string& name, const Vector3& feet) {
        m_step = name;
        for (int doors = 0; Puerta* door = follow(path(feet)); ++doors) {
            if (doors == 8) fail("too many doors on the way");
            use(*door, door->box_collider->bounds().center);
            runUntil([&] { return !door->aun_en_animacion(); }, 2.0, door->gameObject().name() + " to open");
        }
    }
    // Aims at the point until the view finds the element there, then presses the use key.
    void use(Elemento& element, const Vector3& point) {
        runUntil(
            [&] {
                bool aimed = aim(point) < 1.0f;
                return aimed && Vista::vista && Vista::vista->elemento_en_vista.get() == &element;
            },
            3.0, element.gameObject().name() + " in view");
        tap("e");
        runFor(0.5); // the quick turn that the use key also is
        engine::Log::message(fmt::format("{}: used {} at {:.2f} s, the killer {}", m_step, element.gameObject().name(),
                                         now(), killer()));
    }
    void use(const std::string& name) {
        engine::GameObject* object = m_runtime.find(name);
        if (!object || !object->getComponent<Elemento>()) fail("no element " + name);
        use(*object->getComponent<Elemento>(), object->transform().position());
    }
    // Opens the drawer that holds the pool's shown copy and takes it.
    void takeFromDrawer(const std::vector<engine::Ref<Objeto>>& pool) {
        Objeto* item = shown(pool);
        if (!item) fail("no copy shown");
        Tirador* drawer = drawerOf(*item);
        if (!drawer) fail(item->gameObject().name() + " is in no drawer");
        const engine::Transform& front = drawer->transform();
        Vector3 feet = front.position() + front.forward() * 1.4f;
        walkTo(item->gameObject().name(), {feet.x, floorUnder(front.position()), feet.z});
        use(*drawer, front.position() + front.forward() * 0.2f);
        runFor(0.6);
        use(*item, item->transform().position());
        if (Cartera::cartera->objeto_en_mano.get() != item) fail("the item is not in hand");
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("{} ({:.2f} s, {})", what, now(), m_step));
    }

private:
    double now() const { return m_runtime.clock().unscaledTime; }
    // The time of an event that the next frame plays: halfway to it, rounded to a millisecond.
    double eventTime() const { return std::round((now() + kFrame / 2) * 1000.0) / 1000.0; }

    void tap(const std::string& key) {
        setKey(key, true);
        frame();
        setKey(key, false);
    }
    void setKey(const std::string& key, bool down) {
        if (down)
            send(engine::InputEvent::press(eventTime(), key), {{"press", key}});
        else
            send(engine::InputEvent::release(eventTime(), key), {{"release", key}});
    }
    void send(engine::InputEvent event, const nlohmann::ordered_json& what) {
        m_input.add(event);
        nlohmann::ordered_json line = {{"time", event.time}};
        line.update(what);
        m_events.push_back(line);
    }
    void setForward(float value) {
        if (value == m_forward) return;
        m_forward = value;
        send(engine::InputEvent::setAxis(eventTime(), engine::Axis::Vertical, value),
             {{"axis", "Vertical"}, {"value", value}});
    }
    void setRunning(bool running) {
        if (running == m_running) return;
        m_running = running;
        setKey("left shift", running);
    }
    // Moves the mouse by the degrees left to turn, in yaw (rightwards) and pitch (upwards), less
    // what the look's smoothing still has to give.
    void turn(float yaw, float pitch) {
        const FP_CameraLook& look = *player().getComponent<FP_CameraLook>();
        float perPixel = look.LookSensitivity / 10.0f;
        float t = std::clamp(look.Smooth * kFrame, 0.0f, 1.0f);
        engine::Vector2 coming = look.lookAt * perPixel * (1.0f - t) / t;
        engine::Vector2 pixels(std::round((yaw - coming.x) / perPixel), std::round((pitch - coming.y) / perPixel));
        pixels = glm::clamp(pixels, -80.0f, 80.0f);
        if (pixels != engine::Vector2(0.0f))
            send(engine::InputEvent::mouseMove(eventTime(), pixels), {{"mouseMove", {int(pixels.x), int(pixels.y)}}});
    }
    // Turns the view towards the point for a frame; the degrees it was off.
    float aim(const Vector3& point) {
        setForward(0.0f);
        Vector3 eye = engine::Camera::main()->transform().position();
        float yaw = yawTo(eye, point);
        float pitch = std::atan2(point.y - eye.y, flatDistance(eye, point)) * kDegrees - viewPitch();
        turn(yaw, pitch);
        frame();
        return std::hypot(yaw, pitch);
    }

    // The degrees the view turns rightwards to face the point from there.
    static float yawTo(const Vector3& from, const Vector3& point) {
        return engine::math::deltaAngle(bearing({0, 0, 0}, engine::Camera::main()->transform().forward()),
                                        bearing(from, point));
    }
    // The degrees the view looks up.
    static float viewPitch() {
        Vector3 view = engine::Camera::main()->transform().forward();
        return std::atan2(view.y, std::hypot(view.x, view.z)) * kDegrees;
    }

    engine::NavMeshPath path(const Vector3& feet) {
        engine::NavMeshPath found;
        if (!engine::NavMesh::calculatePath(here(), feet, engine::NavMesh::AllAreas, found) ||
            found.status != engine::NavMeshPathStatus::PathComplete)
            fail(fmt::format("no way to ({}, {}, {})", feet.x, feet.y, feet.z));
        found.corners.push_back(feet); // from the mesh's edge, which keeps off the walls, to the feet
        return found;
    }
    // Walks the path, steering by the view; the closed door in the way, or null at its end.
    Puerta* follow(const engine::NavMeshPath& way) {
        const std::vector<Vector3>& corners = way.corners;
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
            if (left < 0.1f) {
                setForward(0.0f);
                setRunning(false);
                frame();
                return nullptr;
            }
            if (Puerta* door = closedDoorAhead(at, corners[next])) {
                setRunning(false);
                setForward(0.0f);
                return door;
            }
            if (left < best - 0.05f) {
                best = left;
                since = now();
            } else if (now() - since > 3.0) {
                fail(fmt::format("stuck at ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z));
            }
            float yaw = yawTo(at, corners[next]);
            turn(yaw, -viewPitch());
            float speed = std::abs(yaw) > 40.0f ? 0.0f : std::clamp(std::ceil(left / 1.5f * 4.0f) / 4.0f, 0.25f, 1.0f);
            setForward(speed);
            setRunning(speed == 1.0f && left > 2.5f);
            frame();
        }
    }
    // A closed door less than 1.3 m ahead on the way to the point.
    Puerta* closedDoorAhead(const Vector3& at, const Vector3& to) const {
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

    engine::GameObject& player() const {
        std::vector<engine::GameObject*> players = m_runtime.findGameObjectsWithTag("Jugador");
        if (players.empty()) fail("no player");
        return *players.front();
    }
    Vector3 here() const { return player().transform().position() - Vector3(0.0f, kBodyHeight, 0.0f); }
    // The height of the storey's floor under a point of the house.
    static float floorUnder(const Vector3& point) {
        for (float floor : {3.0f, 0.0f, -3.0f}) {
            if (point.y >= floor) return floor;
        }
        return -3.0f;
    }
    std::string killer() const {
        Psicopata* psicopata = m_runtime.findObjectOfType<Psicopata>();
        if (!psicopata) return "is gone";
        Vector3 at = psicopata->transform().position();
        return fmt::format("{} at ({:.1f}, {:.1f}, {:.1f})", psicopata->modo_actual(), at.x, at.y, at.z);
    }
    static Objeto* shown(const std::vector<engine::Ref<Objeto>>& pool) {
        for (const engine::Ref<Objeto>& copy : pool) {
            if (copy && copy->gameObject().activeSelf()) return copy.get();
        }
        return nullptr;
    }
    static Tirador* drawerOf(Objeto& item) {
        for (const engine::Ref<Tirador>& drawer : EstadoEscena::estadoEscena->cajones) {
            if (drawer->objeto_asociado.get() == &item) return drawer.get();
        }
        return nullptr;
    }

    engine::Runtime& m_runtime;
    engine::ScriptedInput& m_input;
    nlohmann::ordered_json m_events;
    float m_forward = 0.0f;
    bool m_running = false;
    std::string m_step = "the menu";
};

// The house's locks on Facil, each with the tool that releases it: the plank with the
// nippers, the electric lock with the pliers, the blue lock through the rusty key, the trunk,
// the jewelry box in the vise and the blue key.
void releaseThePlank(RouteRecorder& route) {
    route.takeFromDrawer(EstadoEscena::estadoEscena->tenazas);
    route.walkTo("the first nail", {2.45f, 0, 1.3f});
    route.use("TrabaClavo1");
    route.walkTo("the second nail", {3.55f, 0, 1.3f});
    route.use("TrabaClavo2");
}

void releaseTheElectricLock(RouteRecorder& route) {
    route.takeFromDrawer(EstadoEscena::estadoEscena->pinzas);
    route.walkTo("the cables", {3.75f, 0, 1.2f});
    route.use("TrabaElectricidad");
    route.walkTo("under the fuse box", {10.0f, -3.0f, 12.75f}); // its loose mount falls
    route.runFor(1.5);
    route.walkTo("the fuse box", {10.0f, -3.0f, 12.5f});
    route.use("CajaDeFusibles");
}

void releaseTheBlueLock(RouteRecorder& route) {
    EstadoEscena& casa = *EstadoEscena::estadoEscena;
    route.takeFromDrawer(casa.llavesOxidadas);
    route.walkTo("the trunk", {11.0f, 3.0f, 3.5f});
    route.use("Baul");
    route.runFor(0.5);
    // From the trunk's end: its long rims stand too high to see the box over.
    route.walkTo("the jewelry box", {9.9f, 3.0f, 2.55f});
    route.use(*casa.cajaDeMadera, casa.cajaDeMadera->transform().position() + Vector3(0, 0.06f, 0));
    route.walkTo("the vise", {10.0f, -3.0f, 1.5f});
    route.use("Morza"); // the box goes in
    route.use("Morza"); // the jaws crush it
    route.runFor(0.5);
    route.use("LlaveAzul");
    route.walkTo("the blue lock", {2.3f, 0, 1.2f});
    route.use("TrabaLlaveAzul");
}

// Releases the locks in the order given (p the plank, e the electric lock, b the blue lock),
// then opens the final door.
void playTheHouse(RouteRecorder& route, const std::string& order) {
    for (char lock : order) {
        if (lock == 'p') releaseThePlank(route);
        if (lock == 'e') releaseTheElectricLock(route);
        if (lock == 'b') releaseTheBlueLock(route);
    }
    route.walkTo("the final door", {3.0f, 0, 1.1f});
    route.use(*PuertaFinal::puertaFinal, {3.0f, 1.2f, 0.0f}); // the middle of its leaf
    if (!PuertaFinal::puertaFinal->abierta) route.fail("the final door stays shut");
}

// The menu replay's events as they read, each with its time first.
nlohmann::ordered_json eventsOf(const std::string& file) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    const engine::Json replay = engine::readJsonFile(file);
    for (const engine::Json& read : replay["events"]) {
        nlohmann::ordered_json event = {{"time", read["time"]}};
        for (auto& [key, value] : read.items())
            event[key] = value;
        events.push_back(event);
    }
    return events;
}

// One event a line; written beside the file and then moved over it, so that a failed write
// leaves the old replay.
bool writeReplay(const std::string& file, bool touchSupported, std::uint32_t seed,
                 const nlohmann::ordered_json& events) {
    const std::string written = file + ".new";
    {
        std::ofstream out(written);
        out << "{\n  \"touchSupported\": " << (touchSupported ? "true" : "false") << ",\n  \"seed\": " << seed
            << ",\n  \"events\": [\n";
        for (std::size_t i = 0; i < events.size(); ++i)
            out << "    " << events[i].dump() << (i + 1 < events.size() ? ",\n" : "\n");
        out << "  ]\n}\n";
        if (!out) {
            engine::Log::error(fmt::format("{}: the replay cannot be written", written));
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(written, file, error);
    if (error) engine::Log::error(fmt::format("{}: the replay cannot be written: {}", file, error.message()));
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"record_route: records the main road on Facil as a replay"};
    std::string menu;
    std::string output;
    std::uint32_t seed = 56;
    app.add_option("--menu", menu, "the replay of the menu's clicks that start the match")->required();
    app.add_option("--output", output, "the replay to write")->required();
    std::string order = "peb";
    double wait = 0.0;
    app.add_option("--seed", seed, "seed of the match's random choices");
    app.add_option("--order", order, "the order of the locks: p the plank, e the electric lock, b the blue lock")
        ->check([](const std::string& value) {
            std::string sorted = value;
            std::sort(sorted.begin(), sorted.end());
            return sorted == "bep" ? "" : "a permutation of p, e and b";
        });
    app.add_option("--wait", wait, "seconds the player waits in the locked room once he can move")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    std::optional<engine::Replay> taps = engine::Replay::load(menu);
    if (!taps) return 1;
    auto folder = std::filesystem::temp_directory_path() / ("sextahora-route-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    game::registerTypes();
    engine::RuntimeOptions options;
    options.persistentDataPath = folder;
    engine::Runtime runtime(options);
    game::install(runtime);
    engine::Random::seed(seed);
    auto input = std::make_unique<engine::ScriptedInput>(*taps);
    RouteRecorder route(runtime, *input, eventsOf(menu));
    runtime.system<engine::InputSystem>().setBackend(std::move(input));

    int status = 0;
    try {
        if (!runtime.loadSceneNow("EscenaMenu")) route.fail("no menu");
        route.waitForScene("EscenaPatio", 10.0);
        route.waitForScene("EscenaJuego", 20.0);
        route.waitForHands();
        route.runFor(wait);
        playTheHouse(route, order);
        route.waitForScene("EscenaSalida", 10.0);
        route.waitForScene("EscenaMenu", 15.0);
    } catch (const std::runtime_error& e) {
        engine::Log::error(fmt::format("The road is not recorded: {}", e.what()));
        status = 1;
    }
    if (status == 0 && !writeReplay(output, taps->touchSupported, seed, route.events())) status = 1;
    if (status == 0) {
        engine::Log::message(fmt::format("wrote {} events to {}; the road ends at {:.2f} s, frame {}",
                                         route.events().size(), output, runtime.clock().unscaledTime,
                                         runtime.clock().frameCount));
    }
    std::filesystem::remove_all(folder);
    return status;
}

// The scene check: every scene and template loads without an error, the house's objects
// carry the components the game leans on, the places the enemy is sent to lie on the
// navigation mesh, every storey can be walked to from the locked room, and the committed
// data is what the tools write.
#include "tests/support/SceneWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using scenestest::Game;

namespace {

// Loads the real scenes and templates in a fresh game per test and checks them from several sides:
// the error log, the components on named objects, the navigation mesh and the physics. The
// reachability tests build on each other's idea, first asking the mesh for paths from the locked
// room and then pushing the player's capsule along such paths. Objects are found by name or tag,
// so renaming one in the data means changing the tables here too. The last test needs no game and
// runs the data tools in their check mode.
const std::filesystem::path kSource = SEXTAHORA_SOURCE_DIR;
const std::vector<std::string> kScenes = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaJuegoHalloween",
                                          "EscenaSalida"};

// Joins the texts of errors and exceptions, one per line, so that comparing with an empty string
// prints the messages themselves when a test fails.
std::string errorsOf(const LogCapture& log) {
    std::string text;
    for (const LogLine& line : log.lines()) {
        if (line.type == LogType::Error || line.type == LogType::Exception) text += line.text + "\n";
    }
    return text;
}

// Compares the registered type name, which lets the tables below ask for the game's own components
// without including their headers.
bool has(const GameObject& object, const std::string& component) {
    for (const auto& c : object.components()) {
        if (c->type().name == component) return true;
    }
    return false;
}

// Only the y values are used: the heights of the three storeys, 3 apart.
const Vector3 kStoreyHeights[] = {{0, -3.0f, 0}, {0, 0.0f, 0}, {0, 3.0f, 0}};

} // namespace

TEST(Scenes, EverySceneLoadsAndRunsAFrameWithoutErrors) {
    for (const std::string& scene : kScenes) {
        Game game(scene);
        // Capturing starts after the game is built, so the log holds only what loading the scene
        // and running one frame say.
        LogCapture log;
        EXPECT_TRUE(game.runtime.loadSceneNow(scene)) << scene;
        game.runtime.frame(1.0f / 60.0f);
        EXPECT_EQ(errorsOf(log), "") << scene;
        // A missing material or mesh is logged, not fatal: the empty log above covers them.
        int cameras = 0;
        // Counts tagged objects that really carry a Camera; a tag alone adds nothing, and a second
        // tagged camera fails the test as surely as none.
        for (GameObject* object : game.runtime.findGameObjectsWithTag("MainCamera"))
            cameras += has(*object, "Camera");
        EXPECT_EQ(cameras, 1) << scene << " needs one main camera";
    }
}

TEST(Scenes, EveryTemplateInstantiatesWithoutErrors) {
    Game game("templates");
    const std::filesystem::path prefabs = kSource / "data/Resources/Prefabs";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabs)) {
        if (entry.path().extension() != ".json") continue;
        // Turns the file's place under the prefab directory into a resource path:
        // "Prefabs/A/B.json" here becomes "Prefabs/A/B" once the five characters of ".json" are
        // cut off below.
        std::string path =
            (std::filesystem::path("Prefabs") / entry.path().lexically_relative(prefabs)).string();
        path.resize(path.size() - 5);
        // A new capture for each template, so an error is reported against the path that caused
        // it.
        LogCapture log;
        std::shared_ptr<Prefab> prefab = game.runtime.resources().load<Prefab>(path);
        ASSERT_TRUE(prefab) << path;
        EXPECT_NE(game.runtime.instantiate(*prefab), nullptr) << path;
        EXPECT_EQ(errorsOf(log), "") << path;
        ++count;
    }
    // Without this an empty directory would pass, since the loop would have checked nothing.
    EXPECT_GT(count, 0);
}

TEST(Scenes, HouseObjectsCarryTheComponentsTheGameLeansOn) {
    Game game("components");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    struct Case {
        const char* object;
        const char* component;
    };
    const Case cases[] = {
        {"Jugador", "CharacterController"},
        {"Jugador/Cabeza/AnimacionCamara/Camara", "AudioSource"},
        {"Psicopata", "NavMeshAgent"},
        {"Psicopata", "BoxCollider"},
        {"SueloCaida", "MeshCollider"},
        {"SoporteFusibles", "Rigidbody"},
        {"JarronInestable", "Rigidbody"},
        {"Reloj", "BoxCollider"},
        {"CamaraDeVigilancia", "BoxCollider"},
        {"Espejo", "BoxCollider"},
        {"PuertaFinal", "PuertaFinal"},
        {"PuertaFinal", "Animator"},
        {"TrabaMadera", "TrabaMadera"},
        {"TrabaElectricidad", "TrabaElectricidad"},
        {"TrabaLlaveAzul", "TrabaLlaveAzul"},
        {"TrabaSoplete", "TrabaSoplete"},
        {"TrabaLlaveRoja", "TrabaLlaveRoja"},
        {"Gancho", "Gancho"},
        {"Ropero", "Tirador"},
        {"CajonMesitaDeNoche1", "Tirador"},
    };
    for (const Case& c : cases) {
        GameObject* object = game.at(c.object);
        // Fatal, because the next line dereferences the object.
        ASSERT_NE(object, nullptr) << c.object;
        EXPECT_TRUE(has(*object, c.component)) << c.object << " has no " << c.component;
    }
    std::vector<GameObject*> doors = game.runtime.findGameObjectsWithTag("Puerta");
    // Keeps the loop below from passing on an empty list if the tag were lost from the doors.
    EXPECT_FALSE(doors.empty());
    // The killer opens what his trigger touches as a door: each one must be a Puerta.
    for (GameObject* door : doors) {
        EXPECT_TRUE(has(*door, "BoxCollider")) << door->name();
        EXPECT_TRUE(has(*door, "Puerta")) << door->name();
        EXPECT_TRUE(has(*door, "Animator")) << door->name();
    }
}

TEST(Scenes, PlacesTheEnemyIsSentToLieWithinTwoMetresOfTheMesh) {
    Game game("mesh");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    std::vector<std::string> places = {
        // respawn and start points
        "PosicionEncerrado", "PuntoSotano", "Jugador", "Psicopata",
        // noise sources
        "Reloj", "CaidaLugar", "JarronInestable", "SoporteFusibles", "Morza", "PisoCrujientePlantaBaja",
        "PisoCrujientePlantaAlta", "CamaraDeVigilancia/ZonaPeligrosa", "PisoConducto", "PasadisoVapor/Punto1",
        "PasadisoVapor/Punto2", "PasadisoElectrico/Punto1", "PasadisoElectrico/Punto2",
        "PasadisoArmario/Punto1", "PasadisoArmario/Punto2",
        // blind spots
        "PuntoCiegoCamaPrincipal", "PuntoCiegoCamaEncerrada", "PuntoCiegoArmarioTaller"};
    GameObject* waypoints = game.runtime.find("PuntosDeCamino");
    ASSERT_NE(waypoints, nullptr);
    // Waypoints are taken from the scene, not listed by name, so one added under this parent is
    // checked without touching the test.
    for (Transform* waypoint : waypoints->transform().children())
        places.push_back(waypoint->gameObject().name());
    for (const std::string& place : places) {
        GameObject* object = game.at(place);
        ASSERT_NE(object, nullptr) << place;
        NavMeshHit hit;
        // Asks for a point of the mesh within 2 units of the object, since many of these objects
        // stand beside or above the walkable surface and not on it.
        EXPECT_TRUE(NavMesh::samplePosition(object->transform().position(), hit, 2.0f, NavMesh::AllAreas))
            << place;
    }
}

TEST(Scenes, EveryWaypointAndStoreyCanBeWalkedToFromTheLockedRoom) {
    Game game("paths");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    Vector3 from = game.at("PosicionEncerrado")->transform().position();
    bool storeyReached[3] = {};
    for (Transform* waypoint : game.runtime.find("PuntosDeCamino")->transform().children()) {
        Vector3 to = waypoint->position();
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::calculatePath(from, to, NavMesh::AllAreas, path))
            << waypoint->gameObject().name();
        // The status is checked as well as the return value: a path that stops short of the
        // waypoint is not good enough.
        EXPECT_TRUE(path.status == NavMeshPathStatus::PathComplete)
            << waypoint->gameObject().name() << " is cut off";
        for (int s = 0; s < 3; ++s) {
            // Only a complete path counts for a storey. A waypoint at height 2.8 counts for the
            // storey at 3, being 0.2 off, while one at 1.5 counts for none; the bands cannot
            // overlap.
            if (path.status == NavMeshPathStatus::PathComplete &&
                std::abs(to.y - kStoreyHeights[s].y) < 0.5f) {
                storeyReached[s] = true;
            }
        }
    }
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(storeyReached[s]) << "no waypoint reached at height " << kStoreyHeights[s].y;
}

// The player's capsule walks the mesh's path from the locked room to a room of every storey,
// through the doorways (doors out of the way), over the thresholds and up and down the stairs.
TEST(Scenes, ThePlayerCanWalkFromTheLockedRoomToEveryStorey) {
    Game game("walk");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    // Only the colliders are switched off, so the door frames and walls still have to leave room
    // for the capsule.
    for (GameObject* door : game.runtime.findGameObjectsWithTag("Puerta"))
        door->getComponent<BoxCollider>()->setEnabled(false);
    auto* player = game.at("Jugador")->getComponent<CharacterController>();
    ASSERT_NE(player, nullptr);
    // Each step therefore moves at most 0.06 across and 0.08 down. The steady downward part keeps
    // the capsule on the floor and on descending stairs, as no frame is run here to apply gravity.
    const float dt = 1.0f / 50.0f, speed = 3.0f, fall = 4.0f;
    // The path keeps the enemy's radius from walls, the player is wider: a corner counts as
    // passed a little way off.
    const float kNear = 0.45f;
    // The body stands above the bottom of its capsule; the feet are what reach a storey.
    const Vector3 kFeet = player->center() - Vector3(0, player->height() * 0.5f + player->skinWidth(), 0);
    // Computed afresh at each call, because the player moves between calls.
    auto feet = [&] { return player->transform().position() + kFeet; };
    for (const char* goal : {"PuntoDeCaminoBodega", "PuntoDeCaminoCocina", "PuntoDeCaminoEstudio"}) {
        // Each goal starts again from the locked room. Subtracting the offset puts the feet, not
        // the body's origin, on the start point.
        player->transform().setPosition(game.at("PosicionEncerrado")->transform().position() - kFeet);
        Vector3 target = game.at(goal)->transform().position();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::calculatePath(feet(), target, NavMesh::AllAreas, path)) << goal;
        for (const Vector3& corner : path.corners) {
            // The limit ends the walk for a player caught on something: 2000 steps of 0.06 cover
            // 120 units. Running out is no failure by itself; the distance check after the walk
            // reports it.
            for (int step = 0; step < 2000; ++step) {
                Vector3 to = corner - feet();
                // Height is left out, so a corner on the stairs counts as passed by horizontal
                // distance alone; the fall and the collisions settle the height.
                to.y = 0.0f;
                // Leaving here also means the direction below is never taken from a zero vector.
                if (glm::length(to) < kNear) break;
                player->move(math::normalized(to) * std::min(speed * dt, glm::length(to)) +
                             Vector3(0, -fall * dt, 0));
            }
        }
        Vector3 reached = feet(), off = reached - target;
        // The last corner is passed as soon as the feet are within 0.45 of it, so the check allows
        // that distance and 0.05 more.
        EXPECT_LT(std::hypot(off.x, off.z), kNear + 0.05f)
            << goal << ": stuck at " << reached.x << ", " << reached.z;
        // The horizontal check cannot tell storeys lying above each other apart; this one does.
        EXPECT_NEAR(reached.y, target.y, 0.2f) << goal << ": on the wrong storey";
    }
}

TEST(Scenes, LooseItemsRestWhereTheyArePlaced) {
    Game game("items");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    struct Placed {
        Transform* item;
        Vector3 start;
    };
    std::vector<Placed> items;
    for (Rigidbody* body : game.runtime.findObjectsOfType<Rigidbody>()) {
        // Kinematic bodies are not moved by forces or contacts, so only the others are followed.
        // The start is stored as a value, since the transform changes as the frames run.
        if (!body->isKinematic()) items.push_back({&body->transform(), body->transform().position()});
    }
    ASSERT_FALSE(items.empty());
    // Two seconds, enough for a badly placed item to leave the 0.1 allowed below, which leaves
    // room for slight settling.
    for (int frame = 0; frame < 120; ++frame)
        game.runtime.frame(1.0f / 60.0f);
    // An item placed inside a collider is thrown out; one placed in the air falls.
    for (const Placed& p : items) {
        EXPECT_LT(math::distance(p.item->position(), p.start), 0.1f)
            << p.item->gameObject().name() << " moved";
    }
}

TEST(Scenes, CommittedDataIsWhatTheToolsWrite) {
    for (const char* tool :
         {"tools/make-scenes", "tools/draw-house", "tools/make-sounds", "tools/draw-pictures"}) {
        // The tools are named relative to the source directory, hence the change of directory; the
        // quotes allow spaces in its path.
        std::string command = "cd '" + kSource.string() + "' && python3 " + tool + " --check";
        // Any other status fails, including the one the shell gives when python3 cannot be found.
        EXPECT_EQ(std::system(command.c_str()), 0)
            << tool << " --check: run " << tool << " and commit its output";
    }
}

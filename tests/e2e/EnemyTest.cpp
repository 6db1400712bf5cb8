// The killer in the real house: he rests 40 s in the cellar, patrols, sees the player who
// stands at a waypoint, chases and attacks him once; and a noise where an item landed draws
// him there.
#include "GameTypes.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/EstadoPersecucion.h"
#include "Scripts/Psicopata.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/FileWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct House {
    House()
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-e2e-enemy-" + std::to_string(getpid()))),
          runtime(prepare(folder)) {
        game::install(runtime);
        EXPECT_TRUE(runtime.loadSceneNow("EscenaJuego"));
        // As if started from the menu with ghost mode off, so that he hunts by sight.
        EstadoJuego& estado = *EstadoJuego::estadoJuego;
        estado.escenaCargadaDesdeElMenu = true;
        estado.modoFantasma = false;
        psicopata = runtime.findObjectOfType<Psicopata>();
        player = runtime.findGameObjectsWithTag("Jugador").at(0);
    }
    ~House() {
        runtime.files().flush(); // a late write would make the folder again
        std::filesystem::remove_all(folder);
    }

    double now() const { return runtime.clock().time; }
    // Frames until the condition holds or the time is up; true if it held.
    template <class Condition> bool runUntil(Condition condition, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (condition()) return true;
            runtime.frame(kFrame);
        }
        return condition();
    }

    static RuntimeOptions prepare(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        Log::setEcho(false);
        Random::seed(14);
        game::registerTypes();
        return RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder};
    }

    std::filesystem::path folder;
    Runtime runtime;
    Psicopata* psicopata = nullptr;
    GameObject* player = nullptr;
};

} // namespace

TEST(Enemy, WakesPatrolsSeesThePlayerAtAWaypointChasesAndAttacksOnce) {
    House house;
    ASSERT_NE(house.psicopata, nullptr);
    Psicopata& p = *house.psicopata;
    const Vector3 cellar = p.transform().position();

    house.runtime.frame(kFrame);
    ASSERT_TRUE(p.en_reposo);
    ASSERT_TRUE(house.runUntil([&] { return !p.en_reposo; }, 41.0f));
    EXPECT_NEAR(house.now(), 40.0, 0.05) << "he wakes at 40 s";
    EXPECT_EQ(p.estado(), Psicopata::Estado::Patrullando);
    Transform* waypoint = p.EstadoPatrulla->destino_actual.get();
    ASSERT_NE(waypoint, nullptr);
    // The player stands still at the waypoint he heads for.
    house.player->transform().setPosition(waypoint->position() + Vector3(0, 0.99f, 0));

    bool chased = false;
    int attacks = 0;
    bool attacking = false;
    auto watch = [&] {
        chased = chased || (p.estado() == Psicopata::Estado::Persiguiendo && p.persiguiendo);
        attacks += p.atacando && !attacking;
        attacking = p.atacando;
    };
    ASSERT_TRUE(house.runUntil(
        [&] {
            watch();
            return attacks == 1;
        },
        90.0f));
    EXPECT_TRUE(chased) << "he saw the player and hunted him";
    EXPECT_EQ(p.estado(), Psicopata::Estado::Atacando);
    EXPECT_GT(glm::distance(p.transform().position(), cellar), 2.0f) << "he came along the mesh";
    EXPECT_LT(glm::distance(p.transform().position(), house.player->transform().position()), 1.25f);
    // Until the player wakes in the locked room 4 s later, the dead player is not attacked again.
    house.runUntil(
        [&] {
            watch();
            return false;
        },
        3.5f);
    EXPECT_EQ(attacks, 1) << "the death hook runs once";
}

TEST(Enemy, ANoiseWhereAnItemLandedDrawsHimThere) {
    House house;
    ASSERT_NE(house.psicopata, nullptr);
    Psicopata& p = *house.psicopata;
    house.runUntil([] { return false; }, 1.0f);
    ASSERT_TRUE(p.en_reposo);
    // The bottle, landed on the workshop's floor.
    GameObject* botella = house.runtime.find("Botella1");
    ASSERT_NE(botella, nullptr);
    const Vector3 landing{10.5f, -2.85f, 3.0f};
    botella->transform().setPosition(landing);
    p.nuevo_ruido(botella->transform(), false);
    EXPECT_EQ(p.estado(), Psicopata::Estado::Persiguiendo);
    EXPECT_FALSE(p.persiguiendo);
    ASSERT_TRUE(house.runUntil([&] { return p.estado() == Psicopata::Estado::Alerta; }, 30.0f))
        << "he arrived and searches";
    const Vector3 at = p.transform().position();
    EXPECT_LT(glm::distance(Vector3(at.x, 0, at.z), Vector3(landing.x, 0, landing.z)), 0.8f);
    EXPECT_EQ(p.nav_mesh_agent->speed, p.velocidadPersecucion) << "at chase speed";
}

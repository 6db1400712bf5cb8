// The main road through the real scenes, by input alone: the menu replay clicks play, chooses
// Facil and plays, the yard leads into the house; the recorded road (tools/play-route) walks
// the house, releases the easy quota's locks and opens the final door; the escape and the exit
// scene return to the menu. A second recorded road plays the same loop by touch alone.
#include "tests/support/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "GameTrace.h"
#include "Scripts/Elementos/PuertaFinal.h"

#include "engine/core/Random.h"
#include "engine/input/Replay.h"

#include <ctime>
#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

const std::vector<std::string> kScenes = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"};

// Runs until the scene changes to that one, or the time runs out.
bool runInto(MenuWorld& world, const std::string& scene, double seconds) {
    for (double end = world.elapsed() + seconds; world.elapsed() < end; world.frame()) {
        if (world.runtime.activeScene().name == scene) return true;
    }
    return world.runtime.activeScene().name == scene;
}

} // namespace

TEST(MainRoad, TheMenuStartsAMatchOnFacilAndTheYardLeadsIntoTheHouse) {
    engine::Random::seed(18);
    MenuWorld world("camino", kScenes);
    std::optional<engine::Replay> replay =
        engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/menu-facil.json");
    ASSERT_TRUE(replay);
    world.runtime.system<engine::InputSystem>().setBackend(std::make_unique<engine::ScriptedInput>(*replay));
    ASSERT_TRUE(world.open("EscenaMenu"));
    ASSERT_TRUE(runInto(world, "EscenaPatio", 5.0));
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    EXPECT_EQ(estado.dificultad, EstadoJuego::Dificultad::Facil);
    EXPECT_FALSE(estado.pisosCrujen);
    EXPECT_FALSE(estado.modoFantasma);
    EXPECT_TRUE(estado.escenaCargadaDesdeElMenu);

    ASSERT_TRUE(runInto(world, "EscenaJuego", 13.0));
    EXPECT_EQ(EstadoJuego::estadoJuego.get(), &estado) << "the game state lives on";
    EXPECT_EQ(estado.dificultad, EstadoJuego::Dificultad::Facil);
    EXPECT_EQ(world.runtime.findGameObjectsWithTag("Jugador").size(), 1u);
    EXPECT_EQ(world.errors(), 0) << world.log();
}

TEST(MainRoad, TheExitSceneReturnsToTheMenuAfter12s) {
    MenuWorld world("salida", kScenes);
    ASSERT_TRUE(world.open("EscenaSalida"));
    EXPECT_FALSE(runInto(world, "EscenaMenu", 11.9));
    EXPECT_TRUE(runInto(world, "EscenaMenu", 0.2));
    EXPECT_EQ(world.errors(), 0) << world.log();
}

namespace {

// What a recorded road went through: the scenes in turn, the game's state on the frame the
// final door opened, the errors logged.
struct Road {
    std::vector<std::string> escenas;
    std::optional<nlohmann::json> alAbrirse;
    int errors = 0;
    std::string log;
};

Road playRoad(const engine::Replay& replay, double seconds) {
    engine::Random::seed(*replay.seed);
    MenuWorld world("ruta", kScenes);
    world.play(replay);
    Road road;
    if (!world.open("EscenaMenu")) return road;
    road.escenas = {world.runtime.activeScene().name};
    while (world.elapsed() < seconds && road.escenas.size() < 5) {
        world.frame();
        if (world.runtime.activeScene().name != road.escenas.back())
            road.escenas.push_back(world.runtime.activeScene().name);
        if (!road.alAbrirse && PuertaFinal::puertaFinal && PuertaFinal::puertaFinal->abierta)
            road.alAbrirse = game::traceState(world.runtime);
    }
    road.errors = world.errors();
    road.log = world.log();
    return road;
}

const std::vector<std::string> kWholeRoad = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida",
                                             "EscenaMenu"};

} // namespace

TEST(MainRoad, OnFacilTheReplayPlaysTheMatchFromTheMenuThroughTheHouseAndTheExitBackToTheMenu) {
    // Processor time, which other test programs running beside this one do not inflate.
    std::clock_t cpu = std::clock();
    std::optional<engine::Replay> replay =
        engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-facil.json");
    ASSERT_TRUE(replay && replay->seed);
    Road road = playRoad(*replay, 150.0);
    EXPECT_EQ(road.escenas, kWholeRoad);
    ASSERT_TRUE(road.alAbrirse) << "the final door opened";
    EXPECT_EQ((*road.alAbrirse)["bloqueos"], nlohmann::json({{"desbloqueadas", 3}, {"cuota", 3}}));
    EXPECT_EQ((*road.alAbrirse)["hora"], 2) << "the killer caught the player twice on the way";
    EXPECT_EQ(road.errors, 0) << road.log;
    double seconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 10.0) << "the whole road";
}

TEST(MainRoad, OnFacilTheTouchReplayPlaysTheMatchFromTheMenuToTheExitByTouchAlone) {
    std::optional<engine::Replay> replay =
        engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-tactil.json");
    ASSERT_TRUE(replay && replay->seed);
    EXPECT_TRUE(replay->touchSupported);
    int others = 0;
    for (const engine::InputEvent& event : replay->events)
        others += event.type != engine::InputEvent::Type::Touch;
    EXPECT_EQ(others, 0) << "no key, axis or mouse event";
    Road road = playRoad(*replay, 240.0);
    EXPECT_EQ(road.escenas, kWholeRoad) << "the menu's taps chose Facil and played";
    ASSERT_TRUE(road.alAbrirse) << "the final door opened";
    EXPECT_EQ((*road.alAbrirse)["bloqueos"], nlohmann::json({{"desbloqueadas", 3}, {"cuota", 3}}));
    EXPECT_EQ(road.errors, 0) << road.log;
}

namespace {

struct Recorded {
    const char* dificultad;
    const char* file;
    int cuota;
};

void PrintTo(const Recorded& c, std::ostream* out) {
    *out << c.file;
}

class RecordedMatch : public testing::TestWithParam<Recorded> {};

} // namespace

// Recorded by tools/play-route for a person to watch; they go on after the killer's catches.
TEST_P(RecordedMatch, PlaysToTheEscape) {
    const Recorded& c = GetParam();
    std::optional<engine::Replay> replay =
        engine::Replay::load(std::string(SEXTAHORA_SOURCE_DIR "/data/replays/") + c.file);
    ASSERT_TRUE(replay && replay->seed);
    engine::Random::seed(*replay->seed);
    MenuWorld world("ruta", kScenes);
    world.play(*replay);
    ASSERT_TRUE(world.open("EscenaMenu"));
    int desbloqueadas = -1; // when the final door opens
    while (world.elapsed() < 240.0 && world.runtime.activeScene().name != "EscenaSalida") {
        world.frame();
        if (desbloqueadas < 0 && PuertaFinal::puertaFinal && PuertaFinal::puertaFinal->abierta)
            desbloqueadas = PuertaFinal::puertaFinal->trabas_desbloqueadas;
    }
    EXPECT_EQ(world.runtime.activeScene().name, "EscenaSalida") << "escaped";
    EXPECT_EQ(desbloqueadas, c.cuota);
    EXPECT_EQ(world.errors(), 0) << world.log();
}

INSTANTIATE_TEST_SUITE_P(MainRoad, RecordedMatch,
                         testing::Values(Recorded{"Normal", "camino-normal.json", 4},
                                         Recorded{"Dificil", "camino-dificil.json", 5},
                                         Recorded{"Extrema", "camino-extrema.json", 5}),
                         [](const testing::TestParamInfo<Recorded>& param) {
                             return param.param.dificultad;
                         });

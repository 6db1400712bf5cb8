// The main road through the real scenes, pressed on the screen as a player would: the menu
// replay taps play, chooses Facil and plays, the yard leads into the house; the exit scene
// returns to the menu.
#include "tests/game/menu/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/core/Random.h"
#include "engine/input/Replay.h"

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
    std::optional<engine::Replay> replay = engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/menu-facil.json");
    ASSERT_TRUE(replay);
    world.runtime.system<engine::InputSystem>().setBackend(std::make_unique<engine::ScriptedInput>(*replay));
    ASSERT_TRUE(world.open("EscenaMenu"));
    ASSERT_TRUE(runInto(world, "EscenaPatio", 4.0));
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

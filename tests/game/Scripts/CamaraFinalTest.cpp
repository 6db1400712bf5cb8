// The escape in the real house: 1 s after the final door calls it, the ending camera hangs
// under "Entidad" at the origin, the player and the killer are gone and the cinematic plays;
// its events darken the screen and load the exit scene.
#include "tests/support/MenuWorld.h"

#include "Scripts/CamaraFinal.h"
#include "Scripts/Jugador.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI_Canvas.h"

#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

using menutest::kFrame;
using menutest::MenuWorld;

TEST(CamaraFinal, OneSecondAfterTheFinalTheCinematicTakesOverAndEndsInTheExitScene) {
    MenuWorld world("final", {"EscenaJuego"});
    ASSERT_TRUE(world.open("EscenaJuego"));
    CamaraFinal& camara = *world.runtime.findObjectOfType<CamaraFinal>();
    engine::GameObject& jugador = world.runtime.findObjectOfType<Jugador>()->gameObject();
    engine::GameObject& psicopata = world.runtime.findObjectOfType<Psicopata>()->gameObject();
    engine::GameObject& negra = *UI_Canvas::ui_canvas->pantalla_negra;
    ASSERT_FALSE(camara.animator->enabled());

    double inicio = world.elapsed();
    camara.Final();
    world.runUntil(inicio + 1.0 - kFrame);
    EXPECT_EQ(world.find("Entidad"), nullptr);
    EXPECT_TRUE(jugador.activeSelf());
    world.runUntil(inicio + 1.0 + kFrame);
    engine::GameObject* entidad = world.find("Entidad");
    ASSERT_NE(entidad, nullptr);
    EXPECT_EQ(entidad->transform().position(), engine::Vector3(0.0f));
    EXPECT_EQ(camara.transform().parent(), &entidad->transform());
    EXPECT_FALSE(jugador.activeSelf());
    EXPECT_FALSE(psicopata.activeSelf());
    EXPECT_TRUE(ObjetosEnMano::mujer->activeSelf());
    EXPECT_TRUE(camara.animator->enabled());
    EXPECT_TRUE(camara.animator->getCurrentAnimatorStateInfo(0).isName("Cinematica_1"));

    EXPECT_FALSE(negra.activeSelf());
    world.runUntil(inicio + 1.0 + 3.6 + kFrame);
    EXPECT_TRUE(negra.activeSelf()) << "the clip darkens the screen";
    EXPECT_TRUE(world.requests.empty());
    world.runUntil(inicio + 1.0 + 4.2);
    ASSERT_EQ(world.requests.size(), 1u);
    EXPECT_EQ(world.requests[0].scene, "EscenaSalida");
    EXPECT_NEAR(world.requests[0].time, inicio + 5.1, 2 * kFrame);
}

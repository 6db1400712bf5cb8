// The drawer replay through the real house: in the main bedroom the player opens the
// nightstand drawer, takes the hammer in it, turns to the mirror, walks up to it and breaks
// the glass with the hammer.
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/Vista.h"
#include "tests/support/GameRun.h"
#include "tests/support/UnSoloMartillo.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DrawerReplay, ThePlayerTakesTheHammerFromADrawerAndBreaksTheMirrorWithIt) {
    testsupport::GameRun game("e2e-cajon");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    ASSERT_TRUE(game.play("cajon"));

    // The replay starts in the main bedroom, in front of the nightstand, looking down at its drawer,
    // and acts once the opening blink has given the hands' keys back, after 6.67 s.
    // The use key opens the drawer and takes the hammer; the quick turn Q then turns the player
    // about, to the mirror.
    GameObject* player = runtime.findGameObjectsWithTag("Jugador").at(0);
    auto* capsule = player->getComponent<CharacterController>();
    capsule->setEnabled(false);
    player->transform().setPositionAndRotation({1.9f, 3.99f, 1.5f}, math::euler({0, 281.0f, 0}));
    player->transform().find("Cabeza")->setLocalEulerAngles({44.0f, 0, 0});
    capsule->setEnabled(true);
    // The set-up leaves this drawer alone, and the data puts the house's one hammer in it.
    auto* cajon = runtime.find("CajonMesitaDeNoche1")->getComponent<Tirador>();
    auto* martillo = runtime.find("Martillo3")->getComponent<Martillo>();
    un_solo_martillo(runtime, "Martillo3");
    std::erase(EstadoEscena::estadoEscena->cajones, Ref<Tirador>(cajon));
    cajon->objeto_asociado = martillo;
    auto* espejo = runtime.find("Espejo")->getComponent<Espejo>();

    bool opened = false, held = false, seen = false;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        runtime.frame(1.0f / 60.0f);
        opened = opened || cajon->esta_abierto;
        held = held || Cartera::cartera->objeto_en_mano == martillo;
        seen =
            seen || (Vista::vista->elemento_en_vista == espejo && espejo->accion == Elemento::Accion::Romper);
    }
    EXPECT_TRUE(opened) << "the drawer opened";
    EXPECT_TRUE(held) << "the hammer was taken from it";
    EXPECT_TRUE(seen) << "the mirror in view offered to break with the hammer in hand";
    EXPECT_TRUE(espejo->ya_esta_roto) << "and broke";
    EXPECT_EQ(Cartera::cartera->objeto_en_mano, martillo) << "the hammer stays in hand";
}

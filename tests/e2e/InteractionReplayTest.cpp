// The interaction replay through the real house: from the kitchen door the player walks to
// the table, looks down at the hammer on it, takes it, looks up and throws it; the landing is
// heard once, and the killer comes from the cellar to where it landed.
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Vista.h"
#include "tests/support/GameRun.h"
#include "tests/support/UnSoloMartillo.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InteractionReplay, ThePlayerTakesAnItemInTheHouseAndThrowsIt) {
    testsupport::GameRun game("e2e-inter");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    ASSERT_TRUE(game.play("interaccion"));

    // The replay starts in the kitchen's doorway from the hall, facing the table, and acts once the
    // opening blink has given the hands' keys back, after 6.67 s.
    GameObject* player = runtime.findGameObjectsWithTag("Jugador").at(0);
    auto* capsule = player->getComponent<CharacterController>();
    capsule->setEnabled(false);
    player->transform().setPositionAndRotation({9.5f, 0.99f, 5.2f}, math::euler({0, 180, 0}));
    capsule->setEnabled(true);
    Objeto* martillo = un_solo_martillo(runtime, "Martillo2"); // the kitchen's
    ASSERT_NE(martillo, nullptr);

    bool seen = false, held = false, iconShown = false;
    for (int frame = 0; frame < 720; ++frame) {
        runtime.frame(1.0f / 60.0f);
        seen = seen || Vista::vista->elemento_en_vista == martillo;
        iconShown = iconShown || Controlador::controlador->imagenPrincipal->enabled();
        held = held || Cartera::cartera->objeto_en_mano == martillo;
    }
    EXPECT_TRUE(seen) << "the hammer came into view";
    EXPECT_TRUE(iconShown) << "with its action icon";
    EXPECT_TRUE(held) << "it was in the hands' object slot";
    EXPECT_EQ(Cartera::cartera->objeto_en_mano, nullptr) << "and was thrown";
    EXPECT_TRUE(martillo->gameObject().activeSelf());
    EXPECT_FALSE(martillo->arrojado) << "it landed";
    EXPECT_EQ(martillo->ruidos_hechos(), 1) << "heard once";

    auto* psicopata = runtime.findObjectOfType<Psicopata>();
    ASSERT_TRUE(psicopata->destino_actual) << "the killer heard the landing";
    const Vector3 landed = martillo->transform().position();
    EXPECT_LT(glm::distance(*psicopata->destino_actual, landed), 2.0f);
    bool arrived = false;
    for (int frame = 0; frame < 60 * 60 && !arrived; ++frame) {
        runtime.frame(1.0f / 60.0f);
        arrived = psicopata->estado() == Psicopata::Estado::Alerta;
    }
    EXPECT_TRUE(arrived) << "he came and searches";
    const Vector3 at = psicopata->transform().position();
    EXPECT_LT(glm::distance(Vector3(at.x, 0, at.z), Vector3(landed.x, 0, landed.z)), 1.5f);
}

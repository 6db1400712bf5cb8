// The creaky-boards replay through the real house: on a match with creaky floors the player
// walks east along the upstairs hall over the boards outside the locked room; the killer, at
// rest in the cellar, hears them and comes up to them.
#include "tests/support/GameRun.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Psicopata.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PisoCrujienteReplay, TheKillerComesToTheCreakyBoards) {
    Log::setEcho(false);
    Random::seed(3);
    testsupport::GameRun game("e2e-pisos");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    EstadoJuego::estadoJuego->pisosCrujen = true;
    ASSERT_TRUE(game.play("pisos"));

    // West of the boards in the upstairs hall, facing east; the replay walks once the opening
    // blink has given the controls back.
    GameObject* player = runtime.findGameObjectsWithTag("Jugador").at(0);
    auto* capsule = player->getComponent<CharacterController>();
    capsule->setEnabled(false);
    player->transform().setPositionAndRotation({7.0f, 3.99f, 7.0f}, math::euler({0, 90, 0}));
    capsule->setEnabled(true);
    Psicopata* psicopata = runtime.findObjectOfType<Psicopata>();
    ASSERT_NE(psicopata, nullptr);
    const Vector3 tablas = runtime.find("PisoCrujientePlantaAlta")->transform().position();

    bool heard = false;
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 60 && closest > 2.0f; ++frame) {
        runtime.frame(1.0f / 60.0f);
        heard =
            heard || (psicopata->destino_actual && math::distance(*psicopata->destino_actual, tablas) < 2.0f);
        if (heard) closest = std::min(closest, math::distance(psicopata->transform().position(), tablas));
    }
    EXPECT_TRUE(heard) << "the boards' creak was a noise for him";
    EXPECT_LT(closest, 2.0f) << "he came up from the cellar to the boards";
    EXPECT_GT(player->transform().position().x, 10.0f) << "the player walked over them";
}

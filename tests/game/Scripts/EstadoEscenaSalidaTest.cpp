// The exit scene in the real scene: the camera's pull-away, the end card at 6.7 s and the menu
// at 12 s.
#include "tests/support/MenuWorld.h"

#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

using menutest::kFrame;
using menutest::MenuWorld;

TEST(EstadoEscenaSalida, TheCardShowsAt6_7sAndTheMenuLoadsAt12s) {
    MenuWorld world("salida", {"EscenaSalida"});
    ASSERT_TRUE(world.open("EscenaSalida"));
    ASSERT_EQ(world.errors(), 0) << world.log();
    engine::GameObject& cartel = *world.find("CartelFin");
    auto* camara = world.find("CamaraSalida")->getComponent<engine::Animator>();
    world.frame();
    EXPECT_TRUE(camara->getCurrentAnimatorStateInfo(0).isName("CamaraEscapar"));
    world.runUntil(6.7 - kFrame);
    EXPECT_FALSE(cartel.activeSelf());
    world.runUntil(6.7 + kFrame);
    EXPECT_TRUE(cartel.activeSelf());
    world.runUntil(12.0 - kFrame);
    EXPECT_TRUE(world.requests.empty());
    world.runUntil(13.0);
    ASSERT_EQ(world.requests.size(), 1u);
    EXPECT_EQ(world.requests[0].scene, "EscenaMenu");
    EXPECT_NEAR(world.requests[0].time, 12.0, kFrame);
}

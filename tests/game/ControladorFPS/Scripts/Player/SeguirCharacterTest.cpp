// The head that follows the crouch.
#include "tests/support/PlayerWorld.h"

#include "ControladorFPS/Scripts/Player/SeguirCharacter.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(SeguirCharacter, TheHeadFollowsTheCrouchRequest) {
    World world(false);
    world.floor();
    Rig rig = world.player({0, 0, 0});
    rig.head.gameObject().addComponent<SeguirCharacter>();
    world.steps(3);
    rig.controller.crouch = true;
    // Fifty steps of 0.02 give the head a full second to settle, so only its resting height is
    // checked: 0.05 crouched and 0.65 standing, each to within a thousandth.
    world.steps(50);
    EXPECT_NEAR(rig.head.localPosition().y, 0.05f, 1e-3f);
    rig.controller.crouch = false;
    world.steps(50);
    EXPECT_NEAR(rig.head.localPosition().y, 0.65f, 1e-3f);
}

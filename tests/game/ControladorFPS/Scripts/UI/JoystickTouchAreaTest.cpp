// The joystick's touch area and the floating setting.
#include "tests/support/PlayerWorld.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(JoystickTouchArea, FollowsTheFloatingSetting) {
    World world;
    Hud hud = world.hud();
    // Read before the first step, while the joystick is still where the HUD was built with it.
    Vector2 home = hud.joystick.rect->anchoredPosition();
    world.steps(1);
    EXPECT_TRUE(hud.area.graphic->raycastTarget);
    // A tap away from the joystick carries it off and leaves it hidden. The two ASSERTs confirm
    // this, as otherwise the return to its place and to view would prove nothing.
    world.touch(0, TouchPhase::Began, {400, 500});
    world.steps(1);
    world.touch(0, TouchPhase::Ended, {400, 500});
    world.steps(1);
    ASSERT_NE(hud.joystick.rect->anchoredPosition(), home);
    ASSERT_FLOAT_EQ(hud.joystick.canvasGroup->alpha, 0.0f);

    world.estado->Settings_FloatingJoystick(false);
    world.steps(1);
    EXPECT_FALSE(hud.area.graphic->raycastTarget) << "touches pass through the area";
    EXPECT_EQ(hud.joystick.rect->anchoredPosition(), home) << "back at its place";
    EXPECT_FLOAT_EQ(hud.joystick.canvasGroup->alpha, 0.35f) << "and shown";

    // Switching back needs no touch: one step makes the area catch touches and hides the joystick
    // again.
    world.estado->Settings_FloatingJoystick(true);
    world.steps(1);
    EXPECT_TRUE(hud.area.graphic->raycastTarget);
    EXPECT_FLOAT_EQ(hud.joystick.canvasGroup->alpha, 0.0f);
}

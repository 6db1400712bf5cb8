// The look pad: the drag's speed while the drag lasts.
#include "TouchHudChecks.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(FP_Lookpad, GivesTheDragSpeedUntilTheDragEnds) {
    World world;
    Hud hud = world.hud();
    world.steps(1);
    const Vector2 pad{900, 400};
    world.touch(0, TouchPhase::Began, pad);
    world.steps(1);
    EXPECT_TRUE(hud.lookPad.IsPressed());
    EXPECT_EQ(hud.lookPad.touchInput, Vector2(0.0f));
    // Twelve units in a step of 0.02 make a speed of 600 a second; LookInput() gives the same drag
    // as the 12 units of this frame.
    world.touch(0, TouchPhase::Moved, pad + Vector2(0, 12));
    world.steps(1);
    expectNear(hud.lookPad.touchInput, {0, 12 / kStep}, "screen units a second");
    expectNear(hud.lookPad.LookInput(), {0, 12}, "screen units this frame");
    // No touch event is sent for this step, so a speed kept from the last move would show.
    world.steps(1);
    EXPECT_EQ(hud.lookPad.touchInput, Vector2(0.0f)) << "a finger at rest";
    world.touch(0, TouchPhase::Ended, pad + Vector2(0, 12));
    world.steps(1);
    EXPECT_FALSE(hud.lookPad.IsPressed());

    world.touch(0, TouchPhase::Began, pad);
    world.steps(1);
    // The finger lifts where it came down with no move between, so no drag has begun, unlike the
    // release above.
    world.touch(0, TouchPhase::Ended, pad);
    world.steps(1);
    EXPECT_TRUE(hud.lookPad.IsPressed()) << "a tap never ends a drag";
    EXPECT_EQ(hud.lookPad.touchInput, Vector2(0.0f));
}

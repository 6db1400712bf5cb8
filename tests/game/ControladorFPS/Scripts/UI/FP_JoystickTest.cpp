// The touch HUD's joystick driven by scripted touches through the event system: its fixed
// and floating modes, and several fingers at once.
#include "TouchHudChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace playertest;

TEST(FP_Joystick, CoordinatesFollowTheFingerInBothModes) {
    const Vector2 elsewhere{400, 500}; // in the touch area, away from the joystick
    // The coordinates are the knob's offset divided by the radius of 65, with the offset cut to
    // that length. A drag of 32.5 gives 0.5; (-30, 40) is 50 long and so is only divided; (0, 100)
    // is cut to 65 and gives 1.
    struct Case {
        const char* name;
        bool floating;
        Vector2 press;
        Vector2 drag; // from the press
        Vector2 coordinates;
    } cases[] = {
        {"inside the radius", false, Hud::kJoystick, {32.5f, 0}, {0.5f, 0}},
        {"at the radius", false, Hud::kJoystick, {65, 0}, {1, 0}},
        {"beyond the radius the knob stays on it", false, Hud::kJoystick, {0, 100}, {0, 1}},
        {"a diagonal", false, Hud::kJoystick, {-30, 40}, {-30 / 65.0f, 40 / 65.0f}},
        {"fixed: a touch elsewhere in the area passes through", false, elsewhere, {30, 0}, {0, 0}},
        {"floating: a touch elsewhere brings the joystick under the finger",
         true,
         elsewhere,
         {32.5f, 0},
         {0.5f, 0}},
        {"floating: a touch on the joystick itself", true, Hud::kJoystick, {0, -100}, {0, -1}},
        {"floating: a touch off the centre of its last square re-centres it there",
         true,
         Hud::kJoystick + Vector2(40, 0),
         {32.5f, 0},
         {0.5f, 0}},
    };
    for (const Case& c : cases) {
        World world;
        // Set before the HUD is built, so its first frame already runs in the mode of the case.
        world.estado->Settings_FloatingJoystick(c.floating);
        Hud hud = world.hud();
        world.steps(1);
        world.touch(0, TouchPhase::Began, c.press);
        world.steps(1);
        // The press and the drag go in separate steps, as the press is what places a floating
        // joystick and the drag is then measured from there.
        world.touch(0, TouchPhase::Moved, c.press + c.drag);
        world.steps(1);
        expectNear(hud.joystick.Coordinates(), c.coordinates, c.name);
        // The knob itself is held to the radius too, not just the coordinates derived from it.
        EXPECT_LE(glm::length(hud.stick.anchoredPosition()), 65.0f + 1e-3f) << c.name;
        // The area's centre is at (320, 360) on the screen; a floating joystick sits under the press.
        Vector2 at = (c.floating ? c.press : Hud::kJoystick) - Vector2(320, 360);
        // For the floating press at (400, 500) the place is (80, 140) from the area's centre. A
        // fixed joystick must not have moved, wherever the press was.
        expectNear(hud.joystick.rect->anchoredPosition(), at, std::string(c.name) + ": the joystick's place");
    }
}

TEST(FP_Joystick, MovesFromTheFirstDragAndSpringsBackOnRelease) {
    World world;
    Hud hud = world.hud();
    world.steps(1);
    EXPECT_FLOAT_EQ(hud.joystick.canvasGroup->alpha, 0.0f) << "a floating joystick hides until touched";

    // Twenty off the centre on purpose: a joystick that stayed put would report 20 / 65 instead of
    // zero.
    world.touch(0, TouchPhase::Began, Hud::kJoystick + Vector2(20, 0));
    world.steps(1);
    EXPECT_TRUE(hud.joystick.IsPressed());
    EXPECT_FALSE(hud.joystick.enMovmiento) << "a press alone is no movement";
    expectNear(hud.joystick.Coordinates(), {0, 0},
               "a floating joystick comes under the press, off its centre too");
    EXPECT_FLOAT_EQ(hud.joystick.canvasGroup->alpha, 0.35f) << "shown at the interface transparency";

    // Twenty further than the press, so the knob is at 20 / 65, about 0.308, when the finger
    // lifts.
    world.touch(0, TouchPhase::Moved, Hud::kJoystick + Vector2(40, 0));
    world.steps(1);
    EXPECT_TRUE(hud.joystick.enMovmiento);

    world.touch(0, TouchPhase::Ended, Hud::kJoystick + Vector2(40, 0));
    world.steps(1);
    EXPECT_FALSE(hud.joystick.enMovmiento);
    EXPECT_FALSE(hud.joystick.IsPressed());
    EXPECT_FLOAT_EQ(hud.joystick.canvasGroup->alpha, 0.0f);
    // 15 per second over steps of 0.02: 0.7 of the offset is left after each.
    float x = hud.joystick.Coordinates().x;
    // The frame of the release already springs back once: 1 - 15 * 0.02 = 0.7, and 0.308 * 0.7 is
    // about 0.215.
    EXPECT_NEAR(x, 20 / 65.0f * 0.7f, 1e-4f) << "20 from where the press put it";
    // The next steps give about 0.151, 0.106 and 0.074. Each is compared with the value read just
    // before it, so rounding does not add up over the loop.
    for (int i = 0; i < 3; ++i) {
        world.steps(1);
        EXPECT_NEAR(hud.joystick.Coordinates().x, x * 0.7f, 1e-4f);
        x = hud.joystick.Coordinates().x;
    }
}

TEST(FP_Joystick, TwoFingersOnTheJoystickAndTheLookPadStayApart) {
    World world;
    Hud hud = world.hud();
    world.steps(1);
    // A point on the look pad, clear of the joystick and its touch area.
    const Vector2 pad{900, 400};
    world.touch(0, TouchPhase::Began, Hud::kJoystick);
    world.touch(1, TouchPhase::Began, pad);
    world.steps(1);
    world.touch(0, TouchPhase::Moved, Hud::kJoystick + Vector2(0, 65));
    world.touch(1, TouchPhase::Moved, pad + Vector2(12, 0));
    world.steps(1);
    // The second move makes the expected speed that of one step alone: 22 - 12 = 10 units over
    // 0.02 seconds is 500. The joystick's finger sends nothing in this step and its coordinates
    // must hold.
    world.touch(1, TouchPhase::Moved, pad + Vector2(22, 0));
    world.steps(1);
    expectNear(hud.joystick.Coordinates(), {0, 1}, "the first finger moves the joystick");
    expectNear(hud.lookPad.touchInput, {10 / kStep, 0}, "the second finger turns the view");

    // The fingers lift one at a time, so a release credited to the wrong finger would let go of
    // the joystick here.
    world.touch(1, TouchPhase::Ended, pad + Vector2(22, 0));
    world.steps(1);
    EXPECT_FALSE(hud.lookPad.IsPressed());
    EXPECT_TRUE(hud.joystick.IsPressed()) << "lifting the other finger leaves the joystick held";
    expectNear(hud.joystick.Coordinates(), {0, 1}, "and where it was");

    world.touch(0, TouchPhase::Ended, Hud::kJoystick + Vector2(0, 65));
    world.steps(1);
    EXPECT_FALSE(hud.joystick.IsPressed());
}

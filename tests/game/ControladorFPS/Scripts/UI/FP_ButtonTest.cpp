// The buttons: one-frame pulses on press and release, and the pause rule.
#include "TouchHudChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace playertest;

namespace {

// "pressed toggle clicked released" as 0s and 1s.
std::string stateOf(const FP_Button& button) {
    // std::to_string has no bool overload, so a flag is promoted to int and prints as 0 or 1. For
    // example, 1110 is a button held, toggled on and clicked in this frame.
    return std::to_string(button.isPressed) + std::to_string(button.toggle) + std::to_string(button.clicked) +
           std::to_string(button.released);
}

} // namespace

TEST(FP_Button, PressAndReleaseGiveOneFramePulsesPausedOrNot) {
    // Down in frame 1, up in 3, down in 5, up in 6.
    const std::vector<std::string> expected = {"1110", "1100", "0101", "0100", "1010", "0001", "0000"};
    for (bool paused : {false, true}) {
        World world;
        Hud hud = world.hud();
        GameObject& body = world.runtime.createObject("Jugador");
        auto& input = body.addComponent<FP_Input>();
        input.mobileInputs.reloadButton = &hud.jump;
        world.steps(1);
        // One frame has already run, so the pause meets a HUD that has started.
        if (paused) world.estado->Pause();
        std::vector<std::string> seen;
        for (int frame = 1; frame <= 7; ++frame) {
            if (frame == 1 || frame == 5) world.touch(0, TouchPhase::Began, Hud::kJump);
            if (frame == 3 || frame == 6) world.touch(0, TouchPhase::Ended, Hud::kJump);
            // One frame per recorded string, so a pulse that lasted two frames would show up in
            // two neighbouring strings.
            world.runtime.frame(kStep);
            seen.push_back(stateOf(hud.jump));
            // The jump button is wired in as the reload button, and Reload() follows its release
            // pulse, not the press.
            EXPECT_EQ(input.Reload(), hud.jump.released) << "frame " << frame;
        }
        EXPECT_EQ(seen, expected) << (paused ? "paused" : "running");
    }
}

TEST(FP_Button, ThePauseFreezesDragSpeedAlphaAndPlace) {
    World world;
    Hud hud = world.hud();
    FP_Button& button = hud.run;
    // With Dynamic set the button follows the finger, which gives the pause a place to freeze.
    button.Dynamic = true;
    button.myCanvas = &hud.canvas;
    world.steps(1);
    const Vector2 home = button.rect->anchoredPosition();
    EXPECT_FLOAT_EQ(button.canvasGroup->alpha, 0.5f);

    world.estado->Pause();
    world.touch(0, TouchPhase::Began, Hud::kRun);
    world.steps(1);
    world.touch(0, TouchPhase::Moved, Hud::kRun + Vector2(-20, 0));
    world.steps(1);
    EXPECT_TRUE(button.IsPressed()) << "the press counts";
    EXPECT_EQ(button.touchInput, Vector2(0.0f)) << "the drag speed is frozen";
    EXPECT_FLOAT_EQ(button.canvasGroup->alpha, 0.5f) << "so is the alpha";
    EXPECT_EQ(button.rect->anchoredPosition(), home) << "and the place";

    world.estado->TryUnPause();
    world.steps(1);
    // The finger moved 20 to the left during the pause. The first running frame measures from the
    // press, not from the last paused frame, so the speed is -20 / 0.02 = -1000.
    expectNear(button.touchInput, {-20 / kStep, 0}, "the drag since the press");
    EXPECT_FLOAT_EQ(button.canvasGroup->alpha, 1.0f);
    expectNear(button.rect->anchoredPosition(), home + Vector2(-20, 0), "under the finger");

    world.estado->Pause();
    // Released during the pause: the press ends at once, but the way home waits for a running
    // frame.
    world.touch(0, TouchPhase::Ended, Hud::kRun + Vector2(-20, 0));
    world.steps(1);
    EXPECT_FALSE(button.IsPressed());
    expectNear(button.rect->anchoredPosition(), home + Vector2(-20, 0), "stays while paused");
    world.estado->TryUnPause();
    world.steps(1);
    EXPECT_EQ(button.rect->anchoredPosition(), home) << "home on the first frame that runs";
    EXPECT_FLOAT_EQ(button.canvasGroup->alpha, 0.5f);
}

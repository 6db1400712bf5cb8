// The input facade's answers with and without widgets, and the touch HUD of the house shown
// only in touch mode.
#include "tests/support/PlayerWorld.h"

#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(FP_Input, AnswersFromTheWidgetsThatAreSetWhateverTheMode) {
    struct Case {
        const char* name;
        bool touchScreen;
        bool widgets;
        bool useMobileInput; // as the data says
        // Touch is read only if the data asks for it and there is a touch screen; the facade can
        // turn the setting off but does not turn it on.
        bool readsTouch;     // as the facade ends up
    } cases[] = {
        {"no widgets at all", true, false, true, true},
        {"keyboard mode still answers from the widgets", true, true, false, false},
        {"without a touch screen the keyboard steers", false, true, true, false},
    };
    for (const Case& c : cases) {
        World world(c.touchScreen);
        GameObject& body = world.runtime.createObject("Jugador");
        // Kept inactive while the field is filled in, so the component first wakes with the case's
        // value, as it would with loaded data.
        body.setActive(false);
        auto& input = body.addComponent<FP_Input>();
        input.UseMobileInput = c.useMobileInput;
        body.setActive(true);
        // Checked before any step runs: activation alone must have settled the mode.
        EXPECT_EQ(input.UseMobileInput, c.readsTouch) << c.name;
        // Attached after the mode is settled. Only the stick and the run button are given; the
        // other widgets stay unset in every case.
        if (c.widgets) {
            Hud hud = world.hud();
            input.mobileInputs.moveJoystick = &hud.joystick;
            input.mobileInputs.runButton = &hud.run;
        }
        world.steps(1);
        world.touch(0, TouchPhase::Began, Hud::kJoystick);
        world.touch(1, TouchPhase::Began, Hud::kRun);
        world.steps(1);
        // An offset of 100 is a full push, so the stick answers 1 along x.
        world.touch(0, TouchPhase::Moved, Hud::kJoystick + Vector2(100, 0));
        world.steps(1);
        EXPECT_NEAR(glm::length(input.MoveInput() - (c.widgets ? Vector3(1, 0, 0) : Vector3(0.0f))), 0.0f,
                    1e-5f)
            << c.name;
        EXPECT_EQ(input.Run(), c.widgets) << c.name;
        // With no widget behind them, the remaining answers must be zero or false instead of
        // failing.
        EXPECT_EQ(input.LookInput(), Vector2(0.0f)) << c.name;
        EXPECT_EQ(input.ShotInput(), Vector2(0.0f)) << c.name;
        EXPECT_FALSE(input.Jump() || input.Shoot() || input.Crouch() || input.Reload()) << c.name;
    }
}

TEST(FP_Input, TheHousesTouchControlsShowOnlyInTouchMode) {
    for (bool touchScreen : {false, true}) {
        scenestest::Game game("touch-hud");
        // Installed before the load, since the input facade settles its mode when it wakes in the
        // scene.
        game.runtime.system<InputSystem>().setBackend(
            std::make_unique<ScriptedInput>(Replay{touchScreen, {}}));
        ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        // The opening blink holds the movement controls back for its first 6.67 s.
        for (int i = 0; i < 7 * 60; ++i)
            game.runtime.frame(1.0f / 60.0f);
        // The scene's data asks for touch input, so the outcome follows the backend's touch
        // screen.
        EXPECT_EQ(game.at("Jugador")->getComponent<FP_Input>()->UseMobileInput, touchScreen);
        for (const char* widget : {"AreaJoystick", "AreaJoystick/MovimientoJoystick", "PadDeVista",
                                   "BotonCorrer", "BotonSaltar"}) {
            GameObject* object = game.at(std::string("Canvas/Joystick/") + widget);
            // A wrong path has to end the test here, because the next line uses the pointer.
            ASSERT_NE(object, nullptr) << widget;
            // Takes the parents into account, so a widget under a hidden parent counts as hidden
            // even if it is active itself.
            EXPECT_EQ(object->activeInHierarchy(), touchScreen)
                << widget << (touchScreen ? " on a touch screen" : "");
        }
    }
}

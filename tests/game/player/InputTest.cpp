// The input facade's answers with and without widgets, the touch HUD of the house shown only
// in touch mode, and the quick turn's timing.
#include "PlayerWorld.h"

#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "tests/game/scenes/SceneWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace playertest;

// Each row sets the device's touch screen, the flag from the data and the wiring of the widgets
// separately. In these rows the flag ends up true where both the touch screen and the data say so:
// true and true stays true, while a false on either side gives false. The answers are then
// expected to depend on the wiring alone, so the second row still moves although its flag is
// false.
TEST(FP_Input, AnswersFromTheWidgetsThatAreSetWhateverTheMode) {
    struct Case {
        const char* name;
        bool touchScreen;
        bool widgets;
        bool useMobileInput; // as the data says
        bool readsTouch;     // as the facade ends up
    } cases[] = {
        {"no widgets at all", true, false, true, true},
        {"keyboard mode still answers from the widgets", true, true, false, false},
        {"without a touch screen the keyboard steers", false, true, true, false},
    };
    for (const Case& c : cases) {
        World world(c.touchScreen);
        GameObject& body = world.runtime.createObject("Jugador");
        // The body is inactive while the component is added, so the flag can be given its data
        // value before activation. No frame runs between setActive(true) and the check, so the
        // facade must have settled the flag by the time activation returns.
        body.setActive(false);
        auto& input = body.addComponent<FP_Input>();
        input.UseMobileInput = c.useMobileInput;
        body.setActive(true);
        EXPECT_EQ(input.UseMobileInput, c.readsTouch) << c.name;
        if (c.widgets) {
            Hud hud = world.hud();
            input.mobileInputs.moveJoystick = &hud.joystick;
            input.mobileInputs.runButton = &hud.run;
        }
        world.steps(1);
        // The press and the drag go in on separate steps, so the joystick first meets the finger
        // at its centre and then sees it move. The drag of 100 along x is a full deflection, read
        // back as (1, 0, 0).
        world.touch(0, TouchPhase::Began, Hud::kJoystick);
        world.touch(1, TouchPhase::Began, Hud::kRun);
        world.steps(1);
        world.touch(0, TouchPhase::Moved, Hud::kJoystick + Vector2(100, 0));
        world.steps(1);
        EXPECT_NEAR(glm::length(input.MoveInput() - (c.widgets ? Vector3(1, 0, 0) : Vector3(0.0f))), 0.0f,
                    1e-5f)
            << c.name;
        EXPECT_EQ(input.Run(), c.widgets) << c.name;
        // Just the joystick and the run button were wired, so these queries have no widget behind
        // them in any row and must answer zero or false.
        EXPECT_EQ(input.LookInput(), Vector2(0.0f)) << c.name;
        EXPECT_EQ(input.ShotInput(), Vector2(0.0f)) << c.name;
        EXPECT_FALSE(input.Jump() || input.Shoot() || input.Crouch() || input.Reload()) << c.name;
    }
}

TEST(FP_Input, TheHousesTouchControlsShowOnlyInTouchMode) {
    for (bool touchScreen : {false, true}) {
        scenestest::Game game("touch-hud");
        // The backend is swapped before the scene loads, so that the scene's components start up
        // against this touch setting.
        game.runtime.system<InputSystem>().setBackend(
            std::make_unique<ScriptedInput>(Replay{touchScreen, {}}));
        ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        // The opening blink holds the movement controls back for its first 6.67 s.
        for (int i = 0; i < 7 * 60; ++i)
            game.runtime.frame(1.0f / 60.0f);
        EXPECT_EQ(game.at("Jugador")->getComponent<FP_Input>()->UseMobileInput, touchScreen);
        for (const char* widget : {"AreaJoystick", "AreaJoystick/MovimientoJoystick", "PadDeVista",
                                   "BotonCorrer", "BotonSaltar"}) {
            GameObject* object = game.at(std::string("Canvas/Joystick/") + widget);
            // The widget has to exist in both modes: without a touch screen it is hidden, not
            // missing. The assertion also guards the dereference below.
            ASSERT_NE(object, nullptr) << widget;
            EXPECT_EQ(object->activeInHierarchy(), touchScreen)
                << widget << (touchScreen ? " on a touch screen" : "");
        }
    }
}

// A frame turns 550 / 60 = 9.17 degrees, and the last frame covers what is left: 180 takes 19 full
// frames and one of 5.83, so 20; 90 takes 10. In the row with two presses, frames 0 to 5 turn 55
// degrees, the second press aims at 55 + 90 = 145, and that takes 10 frames more, 16 in all. E's
// turn of -90 reads as 270.
TEST(FP_FastTurn, TurnsByItsAngleAtItsSpeedOnAKeyGoingDown) {
    struct Case {
        const char* name;
        float turnAngle;
        std::map<int, std::string> presses; // frame -> key, released the frame after unless held
        bool held;
        float yaw;
        int framesTurning; // frames in which the body moved
    } cases[] = {
        // 550 degrees a second at 60 frames a second: 180 in 0.33 s.
        {"Q: a half turn", 180.0f, {{0, "q"}}, false, 180.0f, 20},
        {"holding Q does not repeat", 180.0f, {{0, "q"}}, true, 180.0f, 20},
        {"Q turns the way a rightward look does", 90.0f, {{0, "q"}}, false, 90.0f, 10},
        {"E turns the other way", 90.0f, {{0, "e"}}, false, 270.0f, 10},
        {"a second press retargets from where the body is", 90.0f, {{0, "q"}, {6, "q"}}, false, 145.0f, 16},
        {"before any request nothing moves", 180.0f, {}, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        World world(false);
        GameObject& body = world.runtime.createObject("Jugador");
        auto& turn = body.addComponent<FP_FastTurn>();
        turn.turnAngle = c.turnAngle;
        // One frame passes before frame 0 of the table, so the component is already running when
        // the first key goes down.
        world.runtime.frame(1.0f / 60.0f);
        int framesTurning = 0;
        for (int frame = 0; frame < 90; ++frame) {
            if (auto it = c.presses.find(frame); it != c.presses.end()) world.press(it->second);
            // Looking up the previous frame releases a key one frame after its press. A held row
            // skips this, so its key goes down once and stays down for all 90 frames; a turn that
            // repeated would show in the count.
            if (auto it = c.presses.find(frame - 1); it != c.presses.end() && !c.held)
                world.release(it->second);
            Quaternion before = body.transform().rotation();
            world.runtime.frame(1.0f / 60.0f);
            // The threshold hides rounding noise, yet still counts the shorter last frame of a
            // turn.
            framesTurning += math::angle(before, body.transform().rotation()) > 0.01f;
        }
        EXPECT_NEAR(body.transform().eulerAngles().y, c.yaw, 0.01f) << c.name;
        EXPECT_EQ(framesTurning, c.framesTurning) << c.name;
        // The flag is static, so it outlives this world. It has to be down once the turn has
        // finished, and also when no turn was asked for.
        EXPECT_FALSE(FP_FastTurn::turn) << c.name;
    }
}

TEST(FP_FastTurn, AHalfTurnGoesTheWayItsKeyNames) {
    // Half a turn is as short either way: the key, not rounding, picks the way, from any start.
    for (float start : {0.0f, 37.0f, 90.0f, 200.0f, 313.3f}) {
        for (const char* key : {"q", "e"}) {
            World world(false);
            GameObject& body = world.runtime.createObject("Jugador");
            body.transform().setRotation(math::euler(0, start, 0));
            body.addComponent<FP_FastTurn>();
            world.runtime.frame(1.0f / 60.0f);
            // The turn angle is left at its default, which the final check expects to be 180.
            world.press(key);
            float sense = key == std::string("q") ? 1.0f : -1.0f;
            Vector3 from = body.transform().forward();
            for (int frame = 0; frame < 30; ++frame) {
                world.runtime.frame(1.0f / 60.0f);
                if (frame == 0) world.release(key);
                Vector3 to = body.transform().forward();
                float turned = math::signedAngle(from, to, math::kUp);
                // Nineteen full frames of 9.17 degrees reach 174.2, and each must go the key's
                // way. Frame 19 covers the remaining 5.83 and later frames stand still, so a
                // strict comparison could not hold to the end of the loop.
                if (frame < 19) {
                    EXPECT_GT(turned * sense, 0.0f) << key << " from " << start << ", frame " << frame;
                }
                from = to;
            }
            // Comparing rotations rather than yaw numbers makes wrapping harmless: 313.3 + 180 =
            // 493.3 is the same heading as 133.3.
            EXPECT_NEAR(math::angle(body.transform().rotation(), math::euler(0, start + 180.0f, 0)), 0.0f, 0.01f)
                << key << " from " << start;
        }
    }
}

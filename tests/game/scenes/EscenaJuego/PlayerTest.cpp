// The player rig and the touch HUD as the game scene lays them out
// (tests/support/data/player/scenes/Jugador.json): they load, and the player walks, looks,
// jumps and crouches with keys, and with touches where the screen takes them; and a jump
// under the real house's ceiling.
#include "tests/support/PlayerWorld.h"

#include "tests/support/GameRun.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace playertest;

namespace {

// Plays one player rig through scripted input and checks where the body, view and capsule end up.
// The key and touch tests share load, which fails on error lines in the log, and
// expectJumpsAndCrouches, which takes the way of pressing jump as a callback. Each input is
// followed by a number of steps before the result is read, since nothing moves until the world
// steps. The last test swaps the input backend of the full house scene and records the head's
// height through a single jump.
struct Loaded {
    GameObject& body;
    FP_Controller& controller;
    CharacterController& capsule;
    Transform& head;
};

Loaded load(World& world) {
    LogCapture log;
    EXPECT_TRUE(world.runtime.loadSceneNow("Jugador"));
    world.steps(5);
    for (const LogLine& line : log.lines()) {
        EXPECT_NE(line.type, LogType::Error) << line.text;
    }
    GameObject* body = world.runtime.find("Jugador");
    EXPECT_NE(body, nullptr);
    return {*body, *body->getComponent<FP_Controller>(), *body->getComponent<CharacterController>(),
            *body->transform().find("Cabeza")};
}

float yaw(const Loaded& player) {
    return player.body.transform().eulerAngles().y;
}

// The player must be standing still on the floor at the call, as his height then is the reference
// for both the jump and the landing.
void expectJumpsAndCrouches(World& world, Loaded& player, const std::function<void(bool)>& jump) {
    float ground = player.body.transform().position().y;
    jump(true);
    world.steps(15);
    EXPECT_GT(player.body.transform().position().y, ground + 0.8f) << "jumps";
    jump(false);
    world.steps(60);
    EXPECT_NEAR(player.body.transform().position().y, ground, 0.01f) << "lands";
    // Crouching is set on the controller itself, so in both tests only the jump passes through the
    // input being tried.
    player.controller.crouch = true;
    world.steps(50);
    EXPECT_NEAR(player.capsule.height(), 1.0f, 0.01f) << "crouches";
    EXPECT_NEAR(player.head.localPosition().y, 0.05f, 0.01f) << "the head goes down with it";
}

} // namespace

TEST(EscenaJuego, ThePlayerWalksLooksJumpsAndCrouchesWithKeys) {
    World world(false);
    Loaded player = load(world);
    EXPECT_FALSE(player.body.getComponent<FP_Input>()->UseMobileInput) << "no touch screen: the keys steer";
    float z = player.body.transform().position().z;
    world.press("w");
    world.steps(50);
    world.release("w");
    world.steps(25);
    EXPECT_GT(player.body.transform().position().z, z + 4.0f) << "walks forward";

    // The axis keeps its value until it is set again, so it has to go back to zero or the player
    // would go on turning during the jump.
    world.axis(Axis::MouseX, 0.5f);
    world.steps(10);
    world.axis(Axis::MouseX, 0.0f);
    world.steps(10);
    EXPECT_GT(yaw(player), 10.0f) << "turns right";

    expectJumpsAndCrouches(world, player,
                           [&](bool down) { down ? world.press("space") : world.release("space"); });
}

TEST(EscenaJuego, ThePlayerWalksLooksJumpsAndCrouchesWithTouches) {
    World world(true);
    Loaded player = load(world);
    EXPECT_TRUE(player.body.getComponent<FP_Input>()->UseMobileInput);
    // The canvas is 1920 x 1080 units on a 1280 x 720 screen: 1.5 units a pixel.
    const Vector2 area{300, 300};
    float z = player.body.transform().position().z;
    world.touch(0, TouchPhase::Began, area);
    // The step between the two events lets the touch be seen starting at its own point, so the
    // move counts as a drag from there.
    world.steps(1);
    // A drag of 60 pixels is 90 canvas units, and the finger then rests there for 50 steps:
    // holding it still must keep him walking.
    world.touch(0, TouchPhase::Moved, area + Vector2(0, 60));
    world.steps(50);
    world.touch(0, TouchPhase::Ended, area + Vector2(0, 60));
    world.steps(25);
    EXPECT_GT(player.body.transform().position().z, z + 4.0f) << "walks forward";

    const Vector2 pad{900, 400};
    world.touch(1, TouchPhase::Began, pad);
    world.steps(1);
    // Ten moves of 12 pixels, one a step, end at 120, the point where the finger lifts, so lifting
    // it adds no movement.
    for (int i = 1; i <= 10; ++i) {
        world.touch(1, TouchPhase::Moved, pad + Vector2(12.0f * float(i), 0));
        world.steps(1);
    }
    world.touch(1, TouchPhase::Ended, pad + Vector2(120, 0));
    world.steps(10);
    EXPECT_GT(yaw(player), 10.0f) << "turns right";

    // In canvas units this point is 1540.5, 160.5. It has to stay on the jump button if the layout
    // changes.
    const Vector2 jumpButton{1027, 107};
    expectJumpsAndCrouches(world, player, [&](bool down) {
        world.touch(2, down ? TouchPhase::Began : TouchPhase::Ended, jumpButton);
    });
}

TEST(EscenaJuego, AJumpUnderTheHousesCeilingDoesNotHangThere) {
    testsupport::GameRun game("player-house");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    auto scripted = std::make_unique<ScriptedInput>(Replay{false, {}});
    // The reference stays good after the move below, because only the pointer changes hands and
    // the object stays where it is.
    ScriptedInput& input = *scripted;
    runtime.system<InputSystem>().setBackend(std::move(scripted));
    for (int i = 0; i < 5; ++i)
        runtime.frame(kStep);
    GameObject* body = runtime.findGameObjectsWithTag("Jugador").at(0);
    auto& controller = *body->getComponent<FP_Controller>();
    auto& capsule = *body->getComponent<CharacterController>();
    ASSERT_TRUE(controller.grounded);
    float ground = body->transform().position().y;
    // The key is pressed and never released, so he has to come down with jump still held.
    input.add(InputEvent::press(runtime.clock().unscaledTime, "space"));
    std::vector<float> flight; // the head's height in each airborne step
    for (int i = 0; i < 80; ++i) {
        runtime.frame(kStep);
        if (!controller.grounded) flight.push_back(capsule.bounds().max().y);
    }
    EXPECT_NEAR(body->transform().position().y, ground, 0.01f) << "back on the floor";
    // Fatal, because an empty flight would leave max_element nothing to point to, and a very short
    // one would prove nothing about hanging.
    ASSERT_GT(flight.size(), 10u);
    float top = *std::max_element(flight.begin(), flight.end());
    // With a top of 2.50 the samples above 2.48 are counted, the top among them. A head stuck to
    // the ceiling would add one in each step it hung there.
    EXPECT_LE(std::count_if(flight.begin(), flight.end(), [&](float head) { return head > top - 0.02f; }), 2)
        << "the head meets the ceiling and comes down";
}

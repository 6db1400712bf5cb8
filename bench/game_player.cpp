// The player's whole cost per frame: a frame of one fixed step with the rig (movement, look,
// bob, footsteps, quick turn, the head that follows the crouch), the touch HUD (joystick,
// touch area, look pad, buttons) and an idle drag, walking in circles under two fingers. The
// same world without the player and its HUD gives the engine's share to take away.
#include "tests/support/PlayerWorld.h"

#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "ControladorFPS/Scripts/Player/SeguirCharacter.h"
#include "Utility/DragRigidbody.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace playertest;

void emptyFrame(benchmark::State& state) {
    World world;
    world.floor();
    world.steps(5);
    for (auto _ : state)
        world.runtime.frame(kStep);
}
BENCHMARK(emptyFrame);

void playerFrame(benchmark::State& state) {
    World world;
    world.floor();
    Rig rig = world.player({0, 0, 0}, true);
    rig.body.addComponent<FP_FastTurn>();
    rig.head.gameObject().addComponent<SeguirCharacter>();
    std::vector<std::shared_ptr<AudioClip>> steps;
    for (int i = 0; i < 3; ++i)
        steps.push_back(AudioClip::create(2205, 1, 44100));
    rig.footSteps.footsteps = {{"Untagged", steps}};
    Hud hud = world.hud();
    world.wire(rig, hud);
    world.runtime.createObject("Psicopata").addComponent<DragRigidbody>();
    world.steps(5);

    // One finger holds the stick forward, the other drags slowly across the look pad and
    // starts again now and then: the player walks in circles.
    world.touch(0, TouchPhase::Began, Hud::kJoystick);
    world.steps(1);
    world.touch(0, TouchPhase::Moved, Hud::kJoystick + Vector2(0, 80));
    const Vector2 pad{800, 400};
    int frame = 0;
    for (auto _ : state) {
        int stroke = frame++ % 200;
        if (stroke == 0)
            world.touch(1, TouchPhase::Began, pad);
        else if (stroke == 199)
            world.touch(1, TouchPhase::Ended, pad + Vector2(20.0f + 2.0f * 198, 0));
        else
            world.touch(1, TouchPhase::Moved, pad + Vector2(20.0f + 2.0f * float(stroke), 0));
        world.runtime.frame(kStep);
    }
    if (!rig.controller.grounded || !hud.joystick.IsPressed())
        state.SkipWithError("the player stopped walking");
}
BENCHMARK(playerFrame);

} // namespace

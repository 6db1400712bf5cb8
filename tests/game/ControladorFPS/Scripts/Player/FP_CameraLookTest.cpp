// The view: pitch limits and the starting pitch, the pause, the cursor lock, the landing dip,
// and the footsteps' cadence.
#include "FootstepClips.h"

#include "tests/support/SceneWorld.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace playertest;

namespace {

// The clips a source starts, with the time of each start.
struct Plays {
    // Held by reference, so the source must outlive this watcher.
    const AudioSource& source;
    // Taken at construction, so a clip started before the watcher existed is not recorded.
    unsigned last = source.cue();
    std::vector<Clip> clips;
    std::vector<double> times;
    // Sees at most one start per call, so it has to run after every world step. A cue that changed
    // while the source is silent is not recorded, yet it still becomes the new reference.
    void poll(double now) {
        if (source.cue() != last && source.isPlaying()) {
            clips.push_back(source.clip);
            times.push_back(now);
        }
        last = source.cue();
    }
};

// In degrees and wrapping at a full turn, so comparing two readings with greater-than holds only
// while the body stays short of 360.
float yaw(const Rig& rig) {
    return rig.body.transform().eulerAngles().y;
}

} // namespace

TEST(FP_CameraLook, PitchStartsFromTheHeadAndStaysWithinItsLimits) {
    struct Case {
        const char* name;
        float headPitch; // Euler x of the head, down positive
        float mouseY;
        // Its sign is opposite to the head's Euler x: up is positive here. A head at 10 gives -10,
        // while a head at -10 reads as 350, becomes -350 and is clamped to -60.
        float rotationY; // after the first second
    } cases[] = {
        {"level", 0.0f, 0.0f, 0.0f},
        {"pitched down", 10.0f, 0.0f, -10.0f},
        {"pitched up reads near 360 and clamps to the lowest pitch", -10.0f, 0.0f, -60.0f},
        {"looking up stops at the highest pitch", 0.0f, 1.0f, 60.0f},
        {"looking down stops at the lowest pitch", 0.0f, -1.0f, -60.0f},
    };
    for (const Case& c : cases) {
        World world(false);
        world.floor();
        Rig rig = world.player({0, 0, 0}, false, c.headPitch);
        world.axis(Axis::MouseY, c.mouseY);
        world.steps(50);
        EXPECT_FLOAT_EQ(rig.look.rotationY, c.rotationY) << c.name;
        // The expected angle is folded into one turn, as the transform reports it: rotationY -60
        // gives 60, and rotationY 60 gives 300.
        EXPECT_NEAR(rig.head.localEulerAngles().x, math::repeatAngle(-c.rotationY), 1e-3f) << c.name;
        // Pitching must not bring in any roll.
        EXPECT_NEAR(rig.head.localEulerAngles().z, 0.0f, 1e-3f) << c.name;
    }
}

TEST(FP_CameraLook, ThePauseFreezesAViewThatIsStillTurning) {
    World world(false);
    world.floor();
    Rig rig = world.player({0, 0, 0});
    world.axis(Axis::MouseX, 1.0f);
    world.steps(10);
    float turning = yaw(rig);
    // Stops the test here if the view has barely turned, since the frozen yaw below would then
    // prove little.
    ASSERT_GT(turning, 10.0f);
    world.estado->Pause();
    world.steps(10);
    EXPECT_FLOAT_EQ(yaw(rig), turning) << "the smoothed input would keep turning it";
    world.estado->TryUnPause();
    // The input goes to zero before the first step after the pause, so the turn seen next can come
    // only from what the smoothing still holds.
    world.axis(Axis::MouseX, 0.0f);
    world.steps(1);
    EXPECT_GT(yaw(rig), turning) << "the smoothing lets it turn on briefly after the input stops";
}

// In the house: the mouse turning the view locks the cursor; a pause, touch mode or leaving
// the scene lets go of it.
TEST(FP_CameraLook, LocksTheCursorWhileTheMouseTurnsTheView) {
    for (bool touchScreen : {false, true}) {
        scenestest::Game game("cursor-lock");
        // The backend is replaced before the scene loads, so the scene's scripts find the right
        // kind of input from the start. The replay itself is empty.
        game.runtime.system<InputSystem>().setBackend(
            std::make_unique<ScriptedInput>(Replay{touchScreen, {}}));
        ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        game.runtime.frame(1.0f / 60.0f);
        // On a touch screen the cursor stays free even while the player is looking, so only the
        // mouse case expects a lock.
        const CursorLockMode looking = touchScreen ? CursorLockMode::None : CursorLockMode::Locked;
        EXPECT_EQ(Cursor::lockState(), looking) << touchScreen;
        EstadoJuego::estadoJuego->Pause();
        game.runtime.frame(1.0f / 60.0f);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "paused";
        EstadoJuego::estadoJuego->TryUnPause();
        game.runtime.frame(1.0f / 60.0f);
        EXPECT_EQ(Cursor::lockState(), looking) << touchScreen;
        // No frame runs between this load and the check, so the cursor must be released by the
        // scene change itself.
        ASSERT_TRUE(game.runtime.loadSceneNow("EscenaMenu"));
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "the menu";
    }
}

TEST(FP_CameraLook, ALandingDipsTheCameraWithinItsLimitAndSettles) {
    World world(false);
    world.floor();
    Rig rig = world.player({0, 3, 0});
    // Read before the first step, while nothing has moved the camera yet.
    float rest = rig.camera.localPosition().y;
    float lowest = 0.0f;
    // A fall of 3 under a gravity of 20 takes about 0.55 s, some 27 steps; the rest of the 100 are
    // for the dip and its settling.
    for (int i = 0; i < 100; ++i) {
        world.steps(1);
        lowest = std::min(lowest, rig.camera.localPosition().y - rest);
    }
    EXPECT_LT(lowest, -0.1f) << "the camera dips as the fall stops";
    // The limit scales with jumpLandMove, so changing that setting does not break the check.
    EXPECT_GE(lowest, -0.3f * rig.look.headBob.jumpLandMove);
    EXPECT_FLOAT_EQ(rig.camera.localPosition().y, rest) << "and comes to rest exactly";
    // Compared with exact zero: a spring that merely fades would still hold a small remainder.
    EXPECT_EQ(rig.look.springPos, 0.0f);
}

TEST(FP_CameraLook, FootstepsFollowTheBobCycle) {
    // A step every 0.6 of a cycle, which advances by speed / (1 + 0.35 speed) / 1.5 a second.
    struct Case {
        const char* name;
        bool run;
        bool crouched;
        // Walking at 6 gives 6 / 3.1 / 1.5 = 1.29 cycles a second, and 0.6 / 1.29 = 0.465 s.
        // Running uses 11 and crouching 2 in the same way.
        double interval;
    } cases[] = {
        {"walking", false, false, 0.465},
        {"running", true, false, 0.397},
        {"crouching", false, true, 0.765},
    };
    for (const Case& c : cases) {
        World world(false);
        world.floor();
        Rig rig = world.player({0, 0, 0});
        // Several clips are needed, because a surface with a single clip sounds no ordinary step.
        rig.footSteps.footsteps = {{"Untagged", clips(3)}};
        world.steps(3);
        rig.controller.crouch = c.crouched;
        world.axis(Axis::Vertical, 1);
        if (c.run) world.press("left shift");
        // Lets the speed become steady before the watcher is created, so no interval spans the
        // start of the walk.
        world.steps(20);
        Plays plays{*rig.look.audioSource};
        for (int i = 0; i < 250; ++i) {
            world.steps(1);
            plays.poll(world.now());
        }
        // Without enough starts the loop below would check little or nothing. Crouching, the
        // slowest case, fits about six into the 5 s.
        ASSERT_GE(plays.times.size(), 5u) << c.name;
        // Starts are noticed at whole steps, so 0.465 s shows up as 0.46 or 0.48; hence a
        // tolerance of one step.
        for (std::size_t i = 1; i < plays.times.size(); ++i)
            EXPECT_NEAR(plays.times[i] - plays.times[i - 1], c.interval, kStep + 1e-3)
                << c.name << " step " << i;
    }
}

// The step after a landing replays the clip of the step before it, while ordinary steps avoid that
// clip.
TEST(FP_CameraLook, OnlyTheStepAfterALandingRepeatsTheLastClip) {
    Random::seed(7);
    World world(false);
    world.floor();
    Rig rig = world.player({0, 0, 0});
    rig.footSteps.footsteps = {{"Untagged", clips(3)}};
    world.steps(3);
    world.axis(Axis::Vertical, 1);
    Plays plays{*rig.look.audioSource};
    // Runs parallel to plays.clips: one entry is added for each recorded start.
    std::vector<bool> afterLanding;
    bool airborne = false;
    for (int jump = 0; jump < 3; ++jump) {
        for (int i = 0; i < 150; ++i) {
            // A jump of 8 up against 20 down lasts 0.8 s, or 40 steps, so it lands before the
            // round of 150 ends. The release two steps later lets the next round's press count as
            // a new jump.
            if (i == 100) world.press("space");
            if (i == 102) world.release("space");
            world.steps(1);
            // Latched until the next footstep, because the player may already be grounded again
            // for some steps when that sounds.
            airborne = airborne || !rig.controller.grounded;
            std::size_t before = plays.clips.size();
            plays.poll(world.now());
            if (plays.clips.size() > before) {
                afterLanding.push_back(airborne);
                airborne = false;
            }
        }
    }
    int landings = 0;
    for (std::size_t i = 1; i < plays.clips.size(); ++i) {
        bool repeat = plays.clips[i] == plays.clips[i - 1];
        // The cast turns the proxy that vector<bool> returns into a plain bool for the comparison.
        EXPECT_EQ(repeat, bool(afterLanding[i])) << "step " << i;
        landings += afterLanding[i];
    }
    // One landing step for each of the three jumps, which also shows that the comparison above met
    // both kinds of step.
    EXPECT_EQ(landings, 3);
}

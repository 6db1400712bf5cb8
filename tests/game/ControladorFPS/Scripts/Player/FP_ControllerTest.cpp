// The locomotion on the character controller, in small worlds run on the fixed clock: the
// speed each input gives, the jump rule, slopes, a low ceiling and falls.
#include "tests/support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace playertest;

namespace {

// The body's mean velocity over the next count steps.
Vector3 velocityOver(World& world, const Rig& rig, int count) {
    // Advances the world as a side effect, and works from displacement rather than the
    // controller's own figures: 3 units in 25 steps of 0.02 s is a speed of 6. A body that changes
    // speed on the way yields the average.
    Vector3 from = rig.position();
    world.steps(count);
    return (rig.position() - from) / (float(count) * kStep);
}

// The speed over the ground; the vertical part is left out so that falling does not count.
float flat(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Counts the plays of a source: each play restarts its playhead.
struct PlayCounter {
    const AudioSource& source;
    unsigned last = source.cue();
    int plays = 0;
    // Adds one at most, however many plays happened since the last call, and misses a clip that
    // has already ended. Poll while the sound can still be playing.
    void poll() {
        if (source.cue() != last && source.isPlaying()) ++plays;
        last = source.cue();
    }
};

} // namespace

// Walking is 6, running 11 and crouching 2, and crouching wins over running. When both axes are
// pushed each is scaled by 0.7071, which keeps the total speed. On touch the run button counts as
// a forward push of 1: with the stick forward that makes 2 x 11 = 22, and with the stick sideways
// it makes a diagonal.
TEST(FP_Controller, GroundSpeedForEachInput) {
    struct Case {
        const char* name;
        bool touch;
        Vector2 input; // keyboard axes, or the finger's offset from the joystick's centre
        bool runHeld;
        bool crouched;
        Vector3 velocity;
    } cases[] = {
        {"keys: forward", false, {0, 1}, false, false, {0, 0, 6}},
        {"keys: diagonal", false, {1, 1}, false, false, {6 * 0.7071f, 0, 6 * 0.7071f}},
        {"keys: running sideways", false, {-1, 0}, true, false, {-11, 0, 0}},
        {"keys: crouched", false, {0, 1}, false, true, {0, 0, 2}},
        {"keys: running while crouched", false, {0, 1}, true, true, {0, 0, 2}},
        {"touch: stick forward", true, {0, 100}, false, false, {0, 0, 6}},
        {"touch: stick straight sideways is no diagonal", true, {100, 0}, false, false, {6, 0, 0}},
        {"touch: the run button alone walks forward at run speed", true, {0, 0}, true, false, {0, 0, 11}},
        {"touch: run and the stick forward add up", true, {0, 100}, true, false, {0, 0, 22}},
        {"touch: run and the stick sideways is a diagonal",
         true,
         {100, 0},
         true,
         false,
         {11 * 0.7071f, 0, 11 * 0.7071f}},
    };
    for (const Case& c : cases) {
        World world;
        world.floor();
        Rig rig = world.player({0, 0, 0}, c.touch);
        if (c.touch) {
            Hud hud = world.hud();
            // Connects the widgets to the player's input, and has to come before any touch is
            // sent.
            world.wire(rig, hud);
        }
        // Lets the player come to rest on the floor before any input.
        world.steps(3);
        if (c.touch) {
            // A finger lands on the centre and moves a step later, so the offset is measured from
            // where it began. With a zero offset the stick is left untouched, which is what the
            // run button's own case needs.
            if (c.input != Vector2(0.0f)) {
                world.touch(0, TouchPhase::Began, Hud::kJoystick);
                world.steps(1);
                world.touch(0, TouchPhase::Moved, Hud::kJoystick + c.input);
            }
            // A second finger id, so the button is held while finger 0 stays on the stick.
            if (c.runHeld) world.touch(1, TouchPhase::Began, Hud::kRun);
        } else {
            world.axis(Axis::Horizontal, c.input.x);
            world.axis(Axis::Vertical, c.input.y);
            if (c.runHeld) world.press("left shift");
        }
        rig.controller.crouch = c.crouched;
        // The mean is taken after these steps, so the change from rest to full speed does not
        // lower it.
        world.steps(40);
        Vector3 v = velocityOver(world, rig, 25);
        EXPECT_NEAR(v.x, c.velocity.x, 0.05f) << c.name;
        EXPECT_NEAR(v.z, c.velocity.z, 0.05f) << c.name;
        EXPECT_NEAR(v.y, 0.0f, 0.01f) << c.name;
        EXPECT_TRUE(rig.controller.grounded) << c.name;
        // The flag stays false for a player who moves by touch, so it cannot stand for movement in
        // general.
        EXPECT_EQ(rig.controller.enMovimiento, !c.touch) << c.name << ": only the keys say the player moves";
    }
}

TEST(FP_Controller, AfterTheStickSpringsBackTheRunButtonAloneRunsAtFullSpeed) {
    World world;
    world.floor();
    Rig rig = world.player({0, 0, 0}, true);
    Hud hud = world.hud();
    world.wire(rig, hud);
    world.steps(3);
    world.touch(0, TouchPhase::Began, Hud::kJoystick);
    world.steps(1);
    // Pushed sideways on purpose: if a leftover x still counted as a push, the run button's
    // forward push would become a diagonal and z would be 11 x 0.7071 = 7.8 instead of 11.
    world.touch(0, TouchPhase::Moved, Hud::kJoystick + Vector2(100, 0));
    world.steps(5);
    world.touch(0, TouchPhase::Ended, Hud::kJoystick + Vector2(100, 0));
    world.steps(50); // the knob's last millionths of an offset are no push
    world.touch(1, TouchPhase::Began, Hud::kRun);
    world.steps(40);
    Vector3 v = velocityOver(world, rig, 25);
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
    EXPECT_NEAR(v.z, 11.0f, 0.05f);
}

TEST(FP_Controller, HoldingJumpJumpsOnceUntilLetGoForAGroundedStep) {
    struct Case {
        const char* name;
        // -1 keeps the key down throughout; 0 releases and presses again with no step in between,
        // so the controller sees one unbroken hold.
        int framesReleased;
        int takeOffs;
    } cases[] = {
        {"held throughout", -1, 1},
        {"let go and pressed within one frame: never seen released", 0, 1},
        {"let go for one grounded step", 1, 2},
    };
    for (const Case& c : cases) {
        World world(false);
        world.floor();
        Rig rig = world.player({0, 0, 0});
        world.steps(3);
        int takeOffs = 0;
        // The highest point over both runs, so a second jump that rose higher would show as well.
        float peak = 0.0f;
        auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                int before = rig.controller.jumpTimer;
                world.steps(1);
                // A take-off is read from jumpTimer dropping from a positive count to 0 within one
                // step. Grounded alone would not tell a jump from walking off an edge.
                if (before > 0 && rig.controller.jumpTimer == 0) ++takeOffs;
                peak = std::max(peak, rig.feet());
            }
        };
        world.press("space");
        // The flight takes about 40 of these 60 steps, so the player is back on the floor with the
        // key still down.
        run(60);
        ASSERT_TRUE(rig.controller.grounded) << c.name << ": landed again, still holding";
        if (c.framesReleased >= 0) {
            world.release("space");
            // The player is on the floor here, so these released steps are the grounded ones that
            // allow another jump.
            if (c.framesReleased > 0) run(c.framesReleased);
            world.press("space");
        }
        run(60);
        EXPECT_EQ(takeOffs, c.takeOffs) << c.name;
        // 8 up against 20 down: a peak of 8² / 40 above the rest height.
        EXPECT_NEAR(peak - 0.08f, 1.6f, 0.1f) << c.name;
    }
}

// A slide begins when the player meets the slope at less than half the walking speed, that is
// below 3: standing still and crawling at 2 slide, walking at 6 does not.
TEST(FP_Controller, SteepSlopesSlideOnlyThoseWhoMeetThemSlowly) {
    // A ramp at 30 degrees, too steep for a capsule that climbs 20, falling toward -x from a
    // plateau whose edge is at x 8.41, height 5.43.
    struct Case {
        const char* name;
        float startX;
        Vector2 keys;
        bool crouched;
        bool slides;
    } cases[] = {
        {"standing on it", 0.0f, {0, 0}, false, true},
        {"standing on it, pushing sideways: input does not steer a slide", 0.0f, {0, 1}, false, true},
        {"walking down from the top", 10.0f, {-1, 0}, false, false},
        {"crawling down from the top, under half the walking speed", 10.0f, {-1, 0}, true, true},
    };
    for (const Case& c : cases) {
        World world(false);
        world.box("Rampa", {0, 0, 0}, {20, 1, 10}, {0, 0, 30});
        // Centred at 13.41 and 10 wide, so it starts at x 8.41; its top is 4.933 + 0.5 = 5.433,
        // level with the ramp's upper edge.
        world.box("Meseta", {13.41f, 4.933f, 0}, {10, 1, 10});
        world.box("Piso", {0, -10.5f, 0}, {100, 1, 100});
        // The ramp's top face passes through x -0.25 at height 0.433, so at x 0 the surface is at
        // 0.433 + 0.25 x 0.577 = 0.577. A start beyond the ramp uses the plateau's top.
        float surface =
            c.startX < 8.0f ? 0.433f + (c.startX + 0.25f) * std::tan(glm::radians(30.0f)) : 5.433f;
        Rig rig = world.player({c.startX, surface + 0.3f, 0});
        // Below the ramp's 30 degrees, which makes it too steep to stand on.
        rig.capsule.setSlopeLimit(20.0f);
        world.steps(3);
        rig.controller.crouch = c.crouched;
        world.axis(Axis::Horizontal, c.keys.x);
        world.axis(Axis::Vertical, c.keys.y);
        bool slid = false;
        bool steppedOnTheRamp = false;
        float z = rig.position().z;
        // Ends well before the ramp's lower end, so the fall beyond it is not part of the run. The
        // step limit stops a player who gets stuck.
        for (int i = 0; i < 400 && rig.position().x > -4.0f; ++i) {
            world.steps(1);
            // Leaves out the plateau and the crossing of its edge, and the steps in the air, so
            // only contact with the ramp counts.
            if (rig.position().x < 8.0f && rig.controller.grounded) {
                steppedOnTheRamp = true;
                slid = slid || rig.controller.sliding;
            }
        }
        ASSERT_TRUE(steppedOnTheRamp) << c.name;
        EXPECT_EQ(slid, c.slides) << c.name;
        EXPECT_LT(rig.position().x, 4.0f) << c.name << ": it went down the ramp";
        if (c.slides) {
            // Forward input would carry the player along z, so an unchanged z shows that the slide
            // ignored it.
            EXPECT_NEAR(rig.position().z, z, 0.01f) << c.name;
        }
    }
}

// Wanting to stand and being able to are kept apart: letting go of crouch clears isCrouching at
// once, but the capsule stays at 1.0, and its speed at 2, until there is room for 1.8.
TEST(FP_Controller, StaysCrouchedUnderALowCeilingUntilThereIsRoom) {
    World world(false);
    world.floor();
    // Its underside 1.25 above the floor, over z 4 to 8: room for the crouched capsule only.
    world.box("Techo", {0, 1.75f, 6}, {6, 1, 4});
    Rig rig = world.player({0, 0, 0});
    // The mover lifts the capsule by its step offset before it moves across.
    rig.capsule.setStepOffset(0.05f);
    world.steps(3);
    // Crouched before setting off, since the standing capsule would be stopped by the block's edge
    // at z 4.
    rig.controller.crouch = true;
    world.axis(Axis::Vertical, 1);
    for (int i = 0; i < 400 && rig.position().z < 6.0f; ++i)
        world.steps(1);
    // Reached the middle of the low stretch; otherwise the checks below would run out in the open.
    ASSERT_GE(rig.position().z, 6.0f);
    world.axis(Axis::Vertical, 0);
    rig.controller.crouch = false;
    // Time enough to rise if nothing were overhead, so the low height that follows is down to the
    // ceiling.
    world.steps(30);
    EXPECT_FALSE(rig.controller.isCrouching);
    EXPECT_NEAR(rig.capsule.height(), 1.0f, 0.01f) << "no room to stand";
    EXPECT_FALSE(rig.controller.CanStand());

    world.axis(Axis::Vertical, 1);
    world.steps(5);
    EXPECT_NEAR(velocityOver(world, rig, 10).z, 2.0f, 0.05f) << "crouching speed while there is no room";

    // The block ends at z 8, so at z 9 the capsule is clear of it.
    for (int i = 0; i < 200 && rig.position().z < 9.0f; ++i)
        world.steps(1);
    world.steps(30);
    EXPECT_NEAR(rig.capsule.height(), 1.8f, 0.01f) << "stands once out from under";
    // The centre is back at its standing place. Had the height grown without it, the feet would
    // sink or lift.
    EXPECT_NEAR(rig.capsule.center().y, 0.0f, 0.01f);
    EXPECT_NEAR(rig.feet(), 0.08f, 0.01f) << "the feet stay on the floor throughout";
    EXPECT_NEAR(velocityOver(world, rig, 10).z, 6.0f, 0.05f);
}

TEST(FP_Controller, FallsOffALedgeWithTheSpeedOfItsLastStep) {
    struct Case {
        const char* name;
        bool airControl;
        float flightSpeed; // after the keys are let go in mid-air
    } cases[] = {
        {"with air control, letting go stops the flight at once", true, 0.0f},
        {"without it, the flight keeps its speed", false, 6.0f},
    };
    for (const Case& c : cases) {
        World world(false);
        world.box("Plataforma", {0, 3.5f, 0}, {10, 1, 10}); // top at 4, edge at z 5
        world.floor();
        // Placed at the platform's top, 4 above the floor, so the fall is long enough for the
        // landing sound.
        Rig rig = world.player({0, 4, 0});
        // Two separate clips, so comparing pointers tells which sound was played. Each lasts 0.1
        // s.
        auto jumpClip = AudioClip::create(4410, 1, 44100);
        auto landClip = AudioClip::create(4410, 1, 44100);
        rig.footSteps.jumpSound = jumpClip;
        rig.footSteps.landSound = landClip;
        rig.controller.airControl = c.airControl;
        world.steps(3);
        // Created after the player has settled, so any sound from being placed on the platform is
        // not counted.
        PlayCounter sounds{*rig.controller.JumpLandSource};
        world.axis(Axis::Vertical, 1);
        // The edge is 5 away, about 42 steps at walking speed.
        for (int i = 0; i < 100 && rig.controller.grounded; ++i)
            world.steps(1);
        ASSERT_FALSE(rig.controller.grounded) << c.name;
        // The last grounded step pushed down by 0.75 of the walking speed; gravity adds to it.
        EXPECT_NEAR(rig.controller.moveDirection.y, -4.5f - 20.0f * kStep, 1e-4f) << c.name;
        // Let go only after leaving the ledge: with air control the input sets the horizontal
        // speed during flight, without it the speed at the edge is kept.
        world.axis(Axis::Vertical, 0);
        world.steps(2);
        EXPECT_NEAR(flat(rig.capsule.velocity()), c.flightSpeed, 0.01f) << c.name;

        // The jump input in mid-air sounds, but nothing jumps.
        world.press("space");
        // Two steps are 0.04 s, within the clip's 0.1 s, so the source is still playing when
        // polled.
        world.steps(2);
        sounds.poll();
        EXPECT_EQ(sounds.plays, 1) << c.name;
        EXPECT_EQ(rig.controller.JumpLandSource->clip, jumpClip) << c.name;
        // Still falling: a jump would have turned the vertical speed upward.
        EXPECT_LT(rig.controller.moveDirection.y, 0.0f) << c.name;
        world.release("space");

        // Stops at the first grounded step, so the poll that follows catches the landing clip
        // before it ends.
        for (int i = 0; i < 100 && !rig.controller.grounded; ++i)
            world.steps(1);
        sounds.poll();
        EXPECT_EQ(sounds.plays, 2) << c.name << ": the landing after a fall of more than 2";
        EXPECT_EQ(rig.controller.JumpLandSource->clip, landClip) << c.name;
        EXPECT_NEAR(rig.feet(), 0.08f, 0.01f) << c.name;
    }
}

// The input is applied along the body's current axes at each step in the air, so turning the body
// turns the velocity too: yaw 90 moves along +x, and 90 more makes 180, which moves along -z.
TEST(FP_Controller, AirControlSteersAlongTheBodysAxes) {
    struct Case {
        const char* name;
        float yaw;       // of the body at take-off
        float turnInAir; // degrees turned at the top of the jump
        Vector3 flight;  // the horizontal velocity after that
    } cases[] = {
        {"facing +x, a jump walking forward goes along +x", 90.0f, 0.0f, {6, 0, 0}},
        {"facing -z", 180.0f, 0.0f, {0, 0, -6}},
        {"turning the body in the air turns the flight with it", 90.0f, 90.0f, {0, 0, -6}},
    };
    for (const Case& c : cases) {
        World world(false);
        world.floor();
        Rig rig = world.player({0, 0, 0});
        rig.body.transform().setRotation(math::euler(0, c.yaw, 0));
        world.steps(3);
        world.axis(Axis::Vertical, 1);
        world.steps(10);
        world.press("space");
        // Take-off may come a few steps after the press, so the loop waits for it instead of
        // assuming a fixed step.
        for (int i = 0; i < 10 && rig.controller.grounded; ++i)
            world.steps(1);
        ASSERT_FALSE(rig.controller.grounded) << c.name;
        world.steps(5);
        rig.body.transform().setRotation(math::euler(0, c.yaw + c.turnInAir, 0));
        // One step for the controller to take up the new heading, so the mean does not include the
        // old one.
        world.steps(1);
        Vector3 v = velocityOver(world, rig, 5);
        // Checked after measuring as well, since a landing within those steps would mix ground
        // movement into the result.
        ASSERT_FALSE(rig.controller.grounded) << c.name << ": still in the air";
        EXPECT_NEAR(v.x, c.flight.x, 0.05f) << c.name;
        EXPECT_NEAR(v.z, c.flight.z, 0.05f) << c.name;
    }
}

TEST(FP_Controller, AJumpIntoTheCeilingFallsBackAtOnce) {
    World world(false);
    world.floor();
    // Its underside 2.8 above the floor, as in the house.
    world.box("Techo", {0, 3.3f, 0}, {10, 1, 10});
    Rig rig = world.player({0, 0, 0});
    world.steps(3);
    world.press("space");
    // The standing capsule's top rests at 1.88 and a free jump would lift it by 1.6 to 3.48, so it
    // does meet the ceiling, at about 2.72. Arriving there at about 5.5, it would stay pressed
    // against it for some 14 steps if the upward speed were left to gravity.
    int stepsAtTheCeiling = 0;
    for (int i = 0; i < 60; ++i) {
        world.steps(1);
        // The capsule's skin keeps it 0.08 from the ceiling.
        stepsAtTheCeiling += rig.capsule.bounds().max().y > 2.8f - 0.08f - 0.01f;
    }
    EXPECT_GE(stepsAtTheCeiling, 1) << "the head reaches the ceiling";
    EXPECT_LE(stepsAtTheCeiling, 2) << "the rise ends there; it does not hang";
    // The 60 steps outlast even a full jump, so the player has to be back on the floor by now.
    EXPECT_TRUE(rig.controller.grounded);
}

// The quick turn's timing and direction.
#include "tests/support/PlayerWorld.h"

#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace playertest;

TEST(FP_FastTurn, TurnsByItsAngleAtItsSpeedOnAKeyGoingDown) {
    struct Case {
        const char* name;
        float turnAngle;
        // Frames count from 0, after the one frame that runs before the loop.
        std::map<int, std::string> presses; // frame -> key, released the frame after unless held
        bool held;
        // Read between 0 and 360, so a left turn of 90 shows as 270.
        float yaw;
        // Each frame turns 550 / 60 = 9.17 degrees: 180 takes 19.6 frames and so 20, and 90 takes
        // 10. In the retarget case six frames reach 55, the new target is 55 + 90 = 145, and ten
        // more frames get there, 16 in all.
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
        // Runs the new component once before any key, so frame 0 of the loop is not also its
        // first.
        world.runtime.frame(1.0f / 60.0f);
        int framesTurning = 0;
        for (int frame = 0; frame < 90; ++frame) {
            if (auto it = c.presses.find(frame); it != c.presses.end()) world.press(it->second);
            // Looks up the previous frame, so a key stays down for exactly one frame. In the held
            // case it is not released at all.
            if (auto it = c.presses.find(frame - 1); it != c.presses.end() && !c.held)
                world.release(it->second);
            Quaternion before = body.transform().rotation();
            world.runtime.frame(1.0f / 60.0f);
            framesTurning += math::angle(before, body.transform().rotation()) > 0.01f;
        }
        EXPECT_NEAR(body.transform().eulerAngles().y, c.yaw, 0.01f) << c.name;
        EXPECT_EQ(framesTurning, c.framesTurning) << c.name;
        // The flag is static and outlives each world, so one left set would carry over into the
        // next case.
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
            // The turn angle keeps its default, which the last check takes to be 180.
            body.addComponent<FP_FastTurn>();
            world.runtime.frame(1.0f / 60.0f);
            world.press(key);
            // Q turns positively about the up axis and E negatively; multiplying by this makes the
            // right way positive for both.
            float sense = key == std::string("q") ? 1.0f : -1.0f;
            Vector3 from = body.transform().forward();
            for (int frame = 0; frame < 30; ++frame) {
                world.runtime.frame(1.0f / 60.0f);
                if (frame == 0) world.release(key);
                Vector3 to = body.transform().forward();
                // Measured from frame to frame, because a signed angle from the start would be
                // ambiguous close to 180.
                float turned = math::signedAngle(from, to, math::kUp);
                // Nineteen full frames cover about 174 degrees; the twentieth does the small
                // remainder and later ones stand still, so they have no direction to check.
                if (frame < 19) {
                    EXPECT_GT(turned * sense, 0.0f) << key << " from " << start << ", frame " << frame;
                }
                from = to;
            }
            EXPECT_NEAR(math::angle(body.transform().rotation(), math::euler(0, start + 180.0f, 0)), 0.0f,
                        0.01f)
                << key << " from " << start;
        }
    }
}

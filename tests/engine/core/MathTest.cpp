/*
 * Fixes the rotation convention, the range of angles read back and the limits of the interpolation
 * helpers through small worked values.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Math, EulerConventionMatchesTheGame) {
    struct Case {
        Vector3 euler;
        Vector3 forward; // where +Z ends up
    };
    // In the last case a pitch of 30 lowers forward by sin 30 = 0.5 and leaves cos 30 = 0.866
    // level, which the yaw of 90 turns to +X.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},  // positive yaw turns +Z toward +X
        {{90, 0, 0}, {0, -1, 0}}, // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}},  // roll keeps forward
        {{30, 90, 0}, {0.866f, -0.5f, 0}},
    };
    for (const Case& c : cases) {
        Vector3 forward = math::rotate(math::euler(c.euler), math::kForward);
        EXPECT_NEAR(glm::distance(forward, c.forward), 0.0f, 1e-4f) << c.euler.x << "," << c.euler.y;
    }
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    const Vector3 angles[] = {{10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {0, 180, 0}};
    for (Vector3 e : angles) {
        Vector3 back = math::eulerAngles(math::euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Compared as rotations, since -10 comes back as 350 and different triples can describe
        // the same rotation.
        EXPECT_LT(math::angle(math::euler(back), math::euler(e)), 0.01f);
    }
}

TEST(Math, DefaultQuaternionIsZeroAndHelpersClamp) {
    Quaternion q;
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(Quaternion::identity().w, 1.0f);
    EXPECT_FLOAT_EQ(math::lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(math::lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // From 350 to 10 the short way passes through 360, giving 20 and not -340.
    EXPECT_FLOAT_EQ(math::deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_NEAR(math::angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f, 1e-4f);
    // Length is interpolated along with direction: halfway between 2 and 4 is 3.
    Vector3 halfway = math::slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
    EXPECT_NEAR(glm::length(halfway), 3.0f, 1e-4f);
    Quaternion look = math::lookRotation({1, 0, 0});
    EXPECT_NEAR(math::eulerAngles(look).y, 90.0f, 1e-3f);
}

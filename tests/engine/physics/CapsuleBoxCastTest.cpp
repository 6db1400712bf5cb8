#include "engine/physics/CapsuleBoxCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using engine::physics::capsuleCastIdle;

namespace {

// The controller's default capsule as its sweeps cast it: radius 0.5 and skin 0.08, its
// straight part 1 m long.
const btCapsuleShape kCapsule(0.58f, 1.0f);
constexpr float kFootDepth = 0.5f + 0.58f; // from the capsule's centre down to its skin
constexpr float kMargin = 0.04f;

// What Bullet's cast makes of the pair, as the controller's sweep reads it when it already
// holds a hit at reach.
enum class Outcome { Nothing, Graze, Kept };

Outcome bulletCast(const btVector3& from, const btVector3& to, btScalar reach, const btBoxShape& box,
                   const btTransform& pose) {
    struct Closest : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            hit = true;
            normal = result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
        bool hit = false;
        btVector3 normal;
    } callback(from, to);
    callback.m_closestHitFraction = reach;
    btCollisionObject object;
    object.setCollisionShape(const_cast<btBoxShape*>(&box));
    object.setWorldTransform(pose);
    btCollisionWorld::objectQuerySingle(&kCapsule, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &object, &box, pose,
                                        callback, 0);
    if (!callback.hit) return Outcome::Nothing;
    // The sweep drops a hit on what the motion only grazes or leaves.
    return callback.normal.dot((to - from).normalized()) > -1e-4f ? Outcome::Graze : Outcome::Kept;
}

btBoxShape box(const btVector3& half, float margin = kMargin) {
    btBoxShape shape(half);
    shape.setMargin(margin);
    return shape;
}

TEST(CapsuleBoxCast, SkipsOnlyCastsThatComeToNothingTheSweepKeeps) {
    const btBoxShape floor = box({4, 0.5f, 4});
    const btTransform atZero = btTransform::getIdentity();
    const btTransform turned(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(0, 0, 0));
    const btTransform tilted(btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f), btVector3(0, 0, 0));
    // The capsule's centre when its skin is gap above the floor's top, or gap off its +x side.
    auto above = [&](float gap, float x = 0) { return btVector3(x, 0.5f + kFootDepth + gap, 0); };
    auto beside = [&](float gap) { return btVector3(4 + 0.58f + gap, 1.0f, 0); };
    struct Case {
        std::string name;
        btTransform pose;
        btVector3 from, motion;
        btScalar reach; // of the nearest hit the sweep holds
        bool idle;
    };
    const btVector3 sideways(0.1f, 0, 0.07f);
    const Case cases[] = {
        {"slides over the floor a contact offset above it", atZero, above(0.0015f), sideways, 1, true},
        {"slides over the floor within the cast's tolerance", atZero, above(0.0006f), sideways, 1, true},
        {"slides over a turned floor", turned, above(0.0006f), sideways, 1, true},
        {"comes down onto the floor", atZero, above(0.0015f), {0, -0.05f, 0}, 1, false},
        {"comes down short of the floor", atZero, above(0.03f), {0, -0.02f, 0}, 1, true},
        {"comes down onto the floor past a nearer hit", atZero, above(0.03f), {0, -0.1f, 0}, 0.2f, true},
        {"comes down onto the floor before a nearer hit", atZero, above(0.03f), {0, -0.1f, 0}, 0.35f, false},
        {"rises off the floor", atZero, above(0.0006f), {0, 0.05f, 0}, 1, true},
        {"walks off the floor's edge", atZero, above(0.03f, 4.2f), {0.1f, -0.02f, 0}, 1, true},
        {"comes down onto the floor's edge", atZero, above(0.03f, 4.3f), {-0.1f, -0.1f, 0}, 1, false},
        {"slides along a wall", atZero, beside(0.0006f), {0, 0, 0.1f}, 1, true},
        {"walks away from a wall", atZero, beside(0.0006f), {0.08f, 0, -0.05f}, 1, true},
        {"walks towards a wall and stops short", atZero, beside(0.05f), {-0.03f, 0, 0.02f}, 1, true},
        {"walks into a wall", atZero, beside(0.05f), {-0.1f, 0, 0.02f}, 1, false},
        {"slides over a tilted box", tilted, above(0.002f), sideways, 1, false},
        {"stands deep in the floor", atZero, above(-0.65f), sideways, 1, false},
    };
    for (const Case& c : cases) {
        btVector3 to = c.from + c.motion;
        EXPECT_EQ(capsuleCastIdle(kCapsule, c.from, to, c.reach, floor, c.pose), c.idle) << c.name;
        if (c.idle) {
            EXPECT_NE(bulletCast(c.from, to, c.reach, floor, c.pose), Outcome::Kept) << c.name;
        }
    }
}

// Capsules resting a hair off a face of boxes turned every way, moving along the face or
// anywhere, some with a nearer hit held: every cast skipped is one whose hit the sweep drops.
TEST(CapsuleBoxCast, EverySkippedCastIsOneBulletRefusesOrGrazes) {
    std::mt19937 random(25);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int skipped = 0, skippedNearby = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        btVector3 half(uniform(0.05f, 3), uniform(0.05f, 3), uniform(0.05f, 3));
        btBoxShape shape = box(half, std::min(kMargin, 0.5f * half.minAxis()));
        // Half the boxes turn about the vertical only, as walls and floors do.
        btVector3 axis =
            trial % 2 ? btVector3(0, 1, 0) : btVector3(uniform(-1, 1), uniform(-1, 1), uniform(0.1f, 1));
        btTransform pose(btQuaternion(axis.normalized(), uniform(-3.2f, 3.2f)),
                         btVector3(uniform(-30, 30), uniform(-5, 5), uniform(-30, 30)));
        // The centre off one face, by a gap around the cast's tolerance, anywhere along it.
        int face = int(random() % 3);
        btVector3 reach(half.x() + 0.58f, half.y() + kFootDepth, half.z() + 0.58f);
        btVector3 local(uniform(-reach.x(), reach.x()), uniform(-reach.y(), reach.y()),
                        uniform(-reach.z(), reach.z()));
        float gap = uniform(-0.002f, 0.004f);
        local[face] = (random() % 2 ? 1 : -1) * (reach[face] + gap);
        btVector3 motion(uniform(-0.15f, 0.15f), uniform(-0.15f, 0.15f), uniform(-0.15f, 0.15f));
        if (trial % 3 != 0) motion[face] = 0;
        btVector3 from = pose(local);
        btVector3 to = from + pose.getBasis() * motion;
        btScalar nearest = trial % 4 ? 1 : uniform(0, 1);
        if (!capsuleCastIdle(kCapsule, from, to, nearest, shape, pose)) continue;
        ++skipped;
        if (std::abs(gap) < 0.001f) ++skippedNearby;
        ASSERT_NE(bulletCast(from, to, nearest, shape, pose), Outcome::Kept) << "trial " << trial;
    }
    // Most casts along a face are skipped.
    EXPECT_GT(skipped, 8000);
    EXPECT_GT(skippedNearby, 1000);
}

} // namespace

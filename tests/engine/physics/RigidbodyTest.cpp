/*
 * Drives Rigidbody through forces, drag, constraints, sleep, parenting and fast motion, and
 * compares the outcome with values worked out by hand for a 0.02 s step. Each test or case sets up
 * a World, adds bodies to boxes, runs a number of steps and then reads velocity, position or sleep
 * state. Forces and moves are given between steps and show in the motion after the next one, while
 * waking by a call is checked at once.
 */
#include "PhysicsFixture.h"

using namespace engine;
using physicstest::World;

namespace {

// Without gravity a velocity changes only by what the test does to it. The default mass of 2 keeps
// the force modes apart: at 1 kg, Force and Acceleration would give the same result, and so would
// Impulse and VelocityChange.
Rigidbody& floatingBox(World& world, const Vector3& position, float mass = 2.0f) {
    BoxCollider& box = world.box("box", position, {1, 1, 1});
    Rigidbody& body = box.gameObject().addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setMass(mass);
    return body;
}

} // namespace

TEST(Rigidbodies, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one 0.02 s step from (1, 0, 0) on 2 kg
    };
    // For a push of 1 on 2 kg: Force gives 1 * 0.02 / 2 = 0.01, Acceleration 1 * 0.02 = 0.02,
    // Impulse 1 / 2 = 0.5, and VelocityChange 1 whatever the mass or step.
    for (Case c : {Case{ForceMode::Force, 0.01f}, Case{ForceMode::Acceleration, 0.02f},
                   Case{ForceMode::Impulse, 0.5f}, Case{ForceMode::VelocityChange, 1.0f}}) {
        SCOPED_TRACE(int(c.mode));
        World world;
        Rigidbody& body = floatingBox(world, {0, 5, 0});
        body.addForce({1, 0, 0}, c.mode);
        world.steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f);
        world.steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << "a force lasts one step";
    }
    World world;
    Rigidbody& body = floatingBox(world, {0, 5, 0});
    body.addTorque({0, 1, 0}, ForceMode::VelocityChange);
    world.steps(1);
    // The 0.05 is the angular drag the body has without being given any: 1 / 1.001 is about
    // 0.9990, and the tolerance is fine enough to tell that from an undamped 1.
    EXPECT_NEAR(body.angularVelocity().y, 1.0f * (1.0f / (1.0f + 0.05f * 0.02f)), 1e-4f);
    body.setKinematic(true);
    // On a dynamic body of 2 kg this would give 50 units a second, a whole unit in the one step.
    body.addForce({100, 0, 0}, ForceMode::Impulse);
    world.steps(1);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-6f) << "forces do not move a kinematic body";
}

TEST(Rigidbodies, DragGravityAndConstraintsShapeTheMotion) {
    World world;
    Rigidbody& dragged = floatingBox(world, {0, 5, 0});
    dragged.setDrag(5);
    dragged.setVelocity({1, 0, 0});
    world.steps(1);
    // Drag divides the speed by 1 + drag * step, here 1 / 1.1 = 0.909; multiplying by 1 - 0.1
    // would give 0.9 and fail.
    EXPECT_NEAR(dragged.velocity().x, 1.0f / (1.0f + 5 * 0.02f), 1e-4f);

    Rigidbody& pinned = floatingBox(world, {5, 5, 0});
    pinned.setUseGravity(true);
    pinned.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    pinned.setVelocity({0, 0, 1});
    // Torque is given on all three axes, so a single axis left free would show as spin.
    pinned.addTorque({3, 3, 3}, ForceMode::Impulse);
    world.steps(10);
    EXPECT_NEAR(pinned.transform().position().y, 5.0f, 1e-5f);
    // Ten steps at 1 unit a second cover 0.2: freezing y must not hold back the motion along z.
    EXPECT_GT(pinned.transform().position().z, 0.15f);
    EXPECT_NEAR(glm::length(pinned.angularVelocity()), 0.0f, 1e-6f);

    Rigidbody& falling = floatingBox(world, {10, 5, 0});
    falling.setUseGravity(true);
    world.steps(1);
    EXPECT_NEAR(falling.velocity().y, -9.81f * 0.02f, 1e-4f);
    Physics::setGravity({0, 0, 0});
    // With no gravity the body keeps the speed it has already gained; it does not stop.
    Vector3 before = falling.velocity();
    world.steps(1);
    EXPECT_NEAR(glm::length(falling.velocity() - before), 0.0f, 1e-5f);
}

TEST(Rigidbodies, ARestingBodySleepsAndWakesWhenTouched) {
    World world;
    world.floor();
    // The crate starts 0.1 above its resting height of 0.5, so it has to land and settle before it
    // can sleep.
    BoxCollider& crate = world.box("crate", {0, 0.6f, 0}, {1, 1, 1});
    Rigidbody& body = crate.gameObject().addComponent<Rigidbody>();
    world.steps(200);
    EXPECT_TRUE(body.isSleeping());
    Vector3 rest = crate.transform().position();
    // Setting a velocity wakes the body at once, before any step; one step at about 3 units a
    // second then lifts it by some 0.06.
    body.setVelocity({0, 3, 0});
    EXPECT_FALSE(body.isSleeping());
    world.steps(1);
    EXPECT_GT(crate.transform().position().y, rest.y);
    body.sleep();
    EXPECT_TRUE(body.isSleeping());
    body.wakeUp();
    EXPECT_FALSE(body.isSleeping());

    world.steps(200);
    ASSERT_TRUE(body.isSleeping());
    // Nothing tells the body of this move; the step has to notice that the transform of a sleeping
    // body has changed, or the crate would stay hanging 2 units up.
    crate.transform().setPosition(rest + Vector3(0, 2, 0));
    world.steps(1);
    EXPECT_FALSE(body.isSleeping()) << "a body moved while asleep wakes";
    EXPECT_LT(crate.transform().position().y, rest.y + 2.0f) << "and falls";
    world.steps(100);
    EXPECT_NEAR(crate.transform().position().y, rest.y, 0.01f);
}

// A scene's bodies lying still sleep from its first steps, not two seconds later; asleep,
// they wake as ever, here by a body that falls on one.
TEST(Rigidbodies, BodiesPlacedAtRestInASceneStartAsleepAndWakeAsEver) {
    World world;
    ASSERT_TRUE(world.runtime.loadSceneNow("Resting"));
    // The name must be in the scene and carry a Rigidbody, since neither lookup is checked before
    // it is used.
    auto body = [&](const char* name) { return world.runtime.find(name)->getComponent<Rigidbody>(); };
    Rigidbody& abajo = *body("abajo");
    Rigidbody& aparte = *body("aparte");
    Rigidbody& arriba = *body("arriba");
    world.steps(1);
    EXPECT_TRUE(abajo.isSleeping());
    EXPECT_TRUE(aparte.isSleeping());
    EXPECT_FALSE(arriba.isSleeping()) << "placed in the air, it falls";
    // Remembers any waking along the way, as the body below may be asleep again by the last step.
    bool woken = false;
    for (int step = 0; step < 40; ++step) {
        world.steps(1);
        woken = woken || !abajo.isSleeping();
    }
    EXPECT_LT(arriba.transform().position().y, 1.6f) << "it landed on the one below";
    EXPECT_TRUE(woken) << "the landing woke the one below";
    EXPECT_TRUE(aparte.isSleeping());
    EXPECT_NEAR(aparte.transform().position().y, 0.5f, 1e-3f);
    aparte.addForce({0, 0, 50}, ForceMode::Impulse);
    EXPECT_FALSE(aparte.isSleeping());
    world.steps(1);
    EXPECT_GT(aparte.transform().position().z, 0.0f);
}

// Small flat things dropped on the floor: each falls asleep and then stays asleep, so a
// house at rest stops stepping them.
TEST(Rigidbodies, SmallThinBodiesOnTheFloorFallAsleepAndStayAsleep) {
    // The tile spans 8.1 to 9.2 in x and 13.2 to 13.9 in z. The thin items lie wholly on it; the
    // unit cube overhangs, but its centre at (8.4, 13.5) is still above the tile, so it does not
    // tip.
    for (Vector3 size : {Vector3(0.2f, 0.03f, 0.06f), Vector3(0.05f, 0.01f, 0.05f),
                         Vector3(0.3f, 0.02f, 0.3f), Vector3(1, 1, 1)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y << " x " << size.z);
        World world;
        // A thin tile off the origin: its top is a rounding error off zero.
        world.box("tile", {8.65f, -0.05f, 13.55f}, {1.1f, 0.1f, 0.7f});
        // Half the scaled height puts the underside at 0, level with the tile's top, so the item
        // starts in contact.
        BoxCollider& item = world.box("item", {8.4f, size.y * 0.5f, 13.5f}, {1, 1, 1});
        item.transform().setLocalScale(size);
        Rigidbody& body = item.gameObject().addComponent<Rigidbody>();
        body.setMass(0.5f);
        world.steps(200);
        EXPECT_TRUE(body.isSleeping());
        int awake = 0;
        // Checked after each step, because a body that wakes and dozes off again would pass a
        // single look at the end.
        for (int step = 0; step < 500; ++step) {
            world.steps(1);
            awake += body.isSleeping() ? 0 : 1;
        }
        EXPECT_EQ(awake, 0) << "steps awake in ten seconds at rest";
    }
}

TEST(Rigidbodies, KinematicBodiesFollowTheirTransformsAndPushDynamicOnes) {
    World world;
    world.floor();
    BoxCollider& paddle = world.box("paddle", {-2, 0.5f, 0}, {0.2f, 1, 2});
    paddle.gameObject().addComponent<Rigidbody>().setKinematic(true);
    BoxCollider& crate = world.box("crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.gameObject().addComponent<Rigidbody>();
    world.steps(5);
    for (int step = 0; step < 60; ++step) {
        // The paddle goes 0.05 a step, 2.5 units a second. Its front face, 0.1 ahead of its
        // centre, reaches the crate's side at -0.5 around step 28 and ends at 1.05, which puts the
        // crate's centre near 1.55.
        paddle.transform().setPosition({-2.0f + 0.05f * float(step), 0.5f, 0});
        world.steps(1);
    }
    EXPECT_NEAR(paddle.transform().position().x, 0.95f, 1e-5f)
        << "a kinematic body is never moved by the simulation";
    EXPECT_GT(crate.transform().position().x, 1.0f) << "the paddle's motion pushed the crate";
}

TEST(Rigidbodies, ParentedBodiesKeepTheirWorldPose) {
    World world;
    world.floor();
    // A dynamic body under a turned, raised parent falls in world space.
    GameObject& holder = world.object("holder", {3, 2, 0});
    holder.transform().setRotation(math::euler(0, 90, 0));
    GameObject& crate = world.box("crate", {3, 4, 0}, {1, 1, 1}).gameObject();
    crate.transform().setParent(&holder.transform());
    crate.addComponent<Rigidbody>();
    // A kinematic item held by a hand moves with it.
    GameObject& hand = world.object("hand", {-3, 1, 0});
    GameObject& item = world.box("item", {-3, 1, 0}, {0.2f, 0.2f, 0.2f}).gameObject();
    item.addComponent<Rigidbody>().setKinematic(true);
    item.transform().setParent(&hand.transform());
    world.steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 3.0f, 0.02f);
    // World height 0.5 less the parent's 2 gives -1.5; the parent's turn is about y and leaves
    // heights alone.
    EXPECT_NEAR(crate.transform().localPosition().y, -1.5f, 0.02f);

    hand.transform().setPosition({-3, 1, 4});
    world.steps(1);
    RaycastHit hit;
    // From above the hand's new place the ray meets the item's top at 1.1 before it could reach
    // the floor at 0; an item left behind at z = 0 would not be in its way.
    ASSERT_TRUE(Physics::raycast({-3, 3, 4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "item");
}

TEST(Rigidbodies, AContinuousBodyStopsAtAThinWallADiscreteOnePassesThrough) {
    struct Case {
        CollisionDetectionMode mode;
        bool stopped;
    };
    for (Case c :
         {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::Continuous, true}}) {
        SCOPED_TRACE(int(c.mode));
        World world;
        world.box("wall", {0, 5, 0}, {0.02f, 4, 4});
        // A key's size, at 30 u/s: 0.6 u a step, far more than the wall and the key together.
        BoxCollider& key = world.box("key", {-1, 5, 0}, {0.1f, 0.02f, 0.05f});
        Rigidbody& body = key.gameObject().addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setCollisionDetectionMode(c.mode);
        body.setVelocity({30, 0, 0});
        world.steps(10);
        // The discrete key's centre goes from -0.4 to 0.2 in one step and never overlaps the wall,
        // which ends at 0.01 on either side. Unstopped, it is at x = 5 after ten steps, so the
        // sign of x tells the two modes apart.
        EXPECT_EQ(key.transform().position().x < 0.0f, c.stopped) << key.transform().position().x;
    }
}

/*
 * Moves, scales, disables and destroys colliders and bodies, then checks by raycast or by where a
 * body comes to rest that the physics world has taken the change in. Each test builds its own
 * World, and time passes only through its steps, so a change with no step after it can be seen
 * only if the raycast itself brings the colliders up to date. Distances and step counts assume
 * 0.02 s a step.
 */
#include "PhysicsFixture.h"

#include <functional>

using namespace engine;
using physicstest::World;

namespace {

// Gives the name of the nearest thing hit within 20 units, or "" for a miss, so a case can expect
// a miss by an empty name.
std::string hitAlong(const Vector3& origin, const Vector3& direction,
                     std::uint32_t mask = Physics::kDefaultLayers) {
    RaycastHit hit;
    return Physics::raycast(origin, direction, hit, 20.0f, mask) ? hit.collider->gameObject().name() : "";
}

} // namespace

// Each change comes after a look in the same frame, and the next look sees it.
TEST(PhysicsSync, EachLookSeesWhatChangedSinceTheLastOne) {
    World world;
    BoxCollider& post = world.box("post", {0, 1, 5}, {1, 2, 1});
    GameObject& holder = world.object("holder");
    GameObject& arm = world.object("arm");
    arm.transform().setParent(&holder.transform());
    arm.transform().setLocalPosition({5, 1, 0});
    arm.addComponent<BoxCollider>();
    GameObject& cart = world.box("cart", {-5, 1, 0}, {1, 1, 1}).gameObject();
    cart.addComponent<Rigidbody>().setKinematic(true);
    // The only step in this test: from here on, whatever a ray sees of a change it sees without
    // the simulation running.
    world.steps(1);
    const std::uint32_t notStatic = ~(1u << world.layer("Estatico"));

    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 origin, direction;
        std::uint32_t mask;
        const char* hit;
    };
    // The order matters, as the changes add up: the scale and layer cases look towards negative z
    // because the first case left the post at z = -5.
    const Case cases[] = {
        {"a collider never moved before",
         [&] {
             post.transform().setPosition({0, 1, -5});
         },
         {0, 1, 0},
         {0, 0, -1},
         Physics::kDefaultLayers,
         "post"},
        {"a parent's move",
         [&] {
             holder.transform().setPosition({0, 0, 3});
         },
         {5, 1, 0},
         {0, 0, 1},
         Physics::kDefaultLayers,
         "arm"},
        {"a kinematic body's move",
         [&] {
             cart.transform().setPosition({-5, 1, 4});
         },
         {-5, 1, 0},
         {0, 0, 1},
         Physics::kDefaultLayers,
         "cart"},
        {"a scale",
         [&] {
             // At 8 wide the post spans x from -4 to 4, so the ray at x = 3 meets it; at its old
             // width of 1 it ended at 0.5 and the ray would pass by.
             post.transform().setLocalScale({8, 1, 1});
         },
         {3, 1, 0},
         {0, 0, -1},
         Physics::kDefaultLayers,
         "post"},
        {"a layer",
         [&] { post.gameObject().setLayer(world.layer("Estatico")); },
         {0, 1, 0},
         {0, 0, -1},
         notStatic,
         ""},
    };
    for (const Case& c : cases) {
        hitAlong({0, 1, 0}, {1, 0, 0}); // the frame's look before the change
        c.change();
        EXPECT_EQ(hitAlong(c.origin, c.direction, c.mask), c.hit) << c.what;
    }
}

TEST(PhysicsSync, AColliderOrBodyThatMovedAndLeftBeforeTheNextLookIsGone) {
    World world;
    world.floor();
    BoxCollider& crate = world.box("crate", {0, 0.5f, 5}, {1, 1, 1});
    GameObject& cart = world.box("cart", {3, 0.5f, 5}, {1, 1, 1}).gameObject();
    auto& body = cart.addComponent<Rigidbody>();
    body.setKinematic(true);
    GameObject& ball = world.object("ball", {-3, 0.5f, 5});
    ball.addComponent<SphereCollider>();
    world.steps(1);

    // Each object is moved first and removed second with no look or step between, so a pending
    // move must not bring back what has gone.
    crate.transform().setPosition({0, 0.5f, 6});
    crate.setEnabled(false);
    cart.transform().setPosition({3, 0.5f, 6});
    // Only the body goes; the cart's object and collider stay, which is why its ray still finds it
    // below.
    destroy(body);
    ball.transform().setPosition({-3, 0.5f, 6});
    destroy(ball);
    world.steps(2);

    EXPECT_EQ(hitAlong({0, 0.5f, 0}, {0, 0, 1}), "");
    EXPECT_EQ(hitAlong({-3, 0.5f, 0}, {0, 0, 1}), "");
    EXPECT_EQ(hitAlong({3, 0.5f, 0}, {0, 0, 1}), "cart"); // a static collider now, where it was moved
}

// Static solid colliders are kept in the broadphase alone: they still hold bodies up, and
// a body on one falls once it goes.
TEST(PhysicsSync, AStaticFloorHoldsABodyUntilItIsTakenAway) {
    World world;
    BoxCollider& floor = world.floor();
    GameObject& crate = world.box("crate", {0, 2, 0}, {1, 1, 1}).gameObject();
    crate.addComponent<Rigidbody>();
    world.steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.01f);

    floor.setEnabled(false);
    // Half a second of free fall is about 1.2 units, taking the crate from 0.5 to well below 0.
    // Had it gone to sleep on the floor, it must be woken or it would hang there.
    world.steps(25);
    EXPECT_LT(crate.transform().position().y, 0.0f);

    floor.setEnabled(true);
    // The floor's top is now at -20, so the crate rests with its centre at -19.5. It lands at
    // about 20 units a second, 0.4 a step, less than the floor's thickness of 1.
    floor.transform().setPosition({0, -20.5f, 0});
    world.steps(150);
    EXPECT_NEAR(crate.transform().position().y, -19.5f, 0.05f);
}

// Moved and then looked at before the step, a kinematic body still has that step to carry
// the move; a step later, still, it sleeps with no speed.
TEST(PhysicsSync, AKinematicBodyMovedAndQueriedBeforeTheStepSleepsWithNoSpeed) {
    World world;
    GameObject& cart = world.box("cart", {0, 1, 5}, {1, 1, 1}).gameObject();
    auto& body = cart.addComponent<Rigidbody>();
    body.setKinematic(true);
    world.steps(5);
    ASSERT_TRUE(body.isSleeping());
    cart.transform().setPosition({0, 1, 6});
    // The ray makes physics take in the new position early; the step after it must still count the
    // body as moved.
    EXPECT_EQ(hitAlong({0, 1, 0}, {0, 0, 1}), "cart");
    world.steps(1);
    EXPECT_FALSE(body.isSleeping()) << "awake for the step that moves it";
    world.steps(1);
    EXPECT_TRUE(body.isSleeping()) << "still through the next";
    EXPECT_EQ(body.velocity(), Vector3(0.0f));
    EXPECT_NEAR(cart.transform().position().z, 6.0f, 1e-6f);
}

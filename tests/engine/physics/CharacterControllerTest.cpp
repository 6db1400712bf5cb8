/*
 * Walks a CharacterController through small scenes made of boxes and checks where it ends, which
 * sides its moves report and what it hits. spawn pairs the controller with a Walker, which calls
 * move once per fixed step, so a test sets the velocity, runs world.steps and reads the result.
 * Falling comes only from the velocity's downward part, which also presses the capsule on the
 * ground so that moves report Below. The expected distances rest on a fixed step of 0.02 s.
 */
#include "PhysicsFixture.h"

#include "engine/time/Time.h"

#include <cmath>

using namespace engine;
using physicstest::EventLog;
using physicstest::World;

namespace {

// Moves its controller each fixed step by velocity x dt, as the player's mover does, and
// keeps what each move reported.
class Walker : public Component {
public:
    // Set by spawn before the first step, since fixedUpdate uses it unchecked.
    CharacterController* controller = nullptr;
    Vector3 velocity{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits; // of the last move
    // Both counters run on from spawning, so a test zeroes them after the capsule has settled and
    // before the stretch it measures.
    int moves = 0;
    int groundedMoves = 0;

    void fixedUpdate() override {
        // Cleared ahead of the move because the hits come in through the callback below; clearing
        // afterwards could drop them.
        hits.clear();
        flags = controller->move(velocity * Time::fixedDeltaTime());
        ++moves;
        if (has(CollisionFlags::Below)) ++groundedMoves;
    }
    void onControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    // One move can touch several sides at once, such as a wall and the floor, so the flag is
    // masked out and not compared for equality.
    bool has(CollisionFlags flag) const { return (flags & flag) != CollisionFlags::None; }
};

// The capsule at rest on flat ground: its centre one half-height, the skin and the contact
// offset above the floor.
constexpr float kRestHeight = 1.0f + 0.08f + 0.001f;

// Holds references to objects of the World it was spawned in, so it must not outlive that World.
// The position is read afresh at each call.
struct Player {
    GameObject& object;
    CharacterController& controller;
    Walker& walker;
    Vector3 position() const { return object.transform().position(); }
};

Player spawn(World& world, const Vector3& position, const Vector3& velocity = {0, -4.5f, 0}) {
    GameObject& o = world.object("player", position);
    o.setLayer(world.layer("Jugador"));
    auto& controller = o.addComponent<CharacterController>();
    auto& walker = o.addComponent<Walker>();
    walker.controller = &controller;
    walker.velocity = velocity;
    return {o, controller, walker};
}

// A box turned about z so that its top is a slope rising towards +x; returns the height of
// that top above x = 0.
float slope(World& world, float degrees) {
    BoxCollider& ramp = world.box("ramp", {0, 0, 0}, {40, 1, 10});
    ramp.transform().setRotation(math::euler(0, 0, degrees));
    // The top face lies 0.5 from the box's centre, measured square to the slope, so straight above
    // x = 0 it is 0.5 / cos(angle) up: 0.577 at 30 degrees and 1.0 at 60.
    return 0.5f / std::cos(glm::radians(degrees));
}

} // namespace

TEST(CharacterController, WalksOnFlatGroundGroundedAtItsOwnSpeed) {
    World world;
    world.floor();
    Player p = spawn(world, {0, 1.2f, 0});
    // The capsule starts 0.119 above its resting height and falls 0.09 a step, so it lands on the
    // second step.
    world.steps(2);
    ASSERT_TRUE(p.walker.has(CollisionFlags::Below));
    EXPECT_NEAR(p.position().y, kRestHeight, 0.002f);
    p.walker.velocity = {6, -4.5f, 0};
    p.walker.groundedMoves = p.walker.moves = 0;
    world.steps(50);
    EXPECT_EQ(p.walker.groundedMoves, 50) << "the downward push keeps it grounded on every step";
    // 50 steps of 0.02 s at 6 units a second.
    EXPECT_NEAR(p.position().x, 6.0f, 0.01f);
    EXPECT_NEAR(p.position().y, kRestHeight, 0.002f);
    // The controller's velocity is the motion achieved, not the one asked for: the floor takes
    // away the 4.5 downwards.
    EXPECT_NEAR(glm::length(p.controller.velocity() - Vector3(6, 0, 0)), 0.0f, 0.01f);
    EXPECT_TRUE(p.controller.isGrounded());
    ASSERT_FALSE(p.walker.hits.empty());
    const ControllerColliderHit& ground = p.walker.hits.back();
    EXPECT_EQ(ground.gameObject->name(), "floor");
    EXPECT_EQ(ground.controller, &p.controller);
    EXPECT_NEAR(ground.point.y, 0.0f, 0.01f);
    EXPECT_GT(ground.normal.y, 0.99f);
}

TEST(CharacterController, SlidesAlongAWallAndReportsItBeforeTheGround) {
    World world;
    world.floor();
    world.box("wall", {2.5f, 2, 0}, {1, 4, 40});
    Player p = spawn(world, {0, kRestHeight, 0}, {6, -4.5f, 6});
    world.steps(50);
    // The wall's face is at x = 2, and the radius of 0.5 with the skin of 0.08 holds the centre
    // back at about 1.42.
    EXPECT_LT(p.position().x, 2.0f - 0.5f - 0.08f + 0.002f);
    EXPECT_GT(p.position().x, 1.40f);
    EXPECT_NEAR(p.position().z, 6.0f, 0.05f) << "the motion along the wall is kept";
    EXPECT_TRUE(p.walker.has(CollisionFlags::Sides));
    EXPECT_TRUE(p.walker.has(CollisionFlags::Below));
    ASSERT_GE(p.walker.hits.size(), 2u);
    // The wall coming first and the floor last shows that the sideways part of a move is resolved
    // before the downward part.
    EXPECT_EQ(p.walker.hits.front().gameObject->name(), "wall");
    EXPECT_NEAR(p.walker.hits.front().point.x, 2.0f, 0.01f);
    EXPECT_EQ(p.walker.hits.back().gameObject->name(), "floor");
}

TEST(CharacterController, ClimbsAStepUpToItsStepOffsetAndNoHigher) {
    struct Case {
        float step;
        bool climbs;
    };
    for (Case c : {Case{0.25f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.step);
        World world;
        world.floor();
        world.box("step", {3, c.step * 0.5f, 0}, {2, c.step, 10});
        Player p = spawn(world, {0, kRestHeight, 0}, {4, -3, 0});
        world.steps(45); // 1.8 units of walking
        // At 4 units a second, 45 steps of 0.02 s come to 3.6 units if nothing holds the capsule
        // back. The step's top runs from x = 2 to 4, so a climber is still on it at the end.
        if (c.climbs) {
            EXPECT_GT(p.position().x, 1.7f);
            EXPECT_NEAR(p.position().y, kRestHeight + c.step, 0.01f);
        } else {
            EXPECT_LT(p.position().x, 2.0f - 0.5f);
            EXPECT_NEAR(p.position().y, kRestHeight, 0.01f);
        }
        EXPECT_TRUE(p.walker.has(CollisionFlags::Below));
    }
}

TEST(CharacterController, TheStepOffsetLiftsOnlyAfterAGroundedMove) {
    struct Case {
        const char* name;
        bool floor;
        bool climbs;
    } cases[] = {
        {"walking on the floor, it climbs the block", true, true},
        {"in the air at the same height, it meets the block's side", false, false},
    };
    for (const Case& c : cases) {
        World world;
        if (c.floor) world.floor();
        // A block whose top is 0.2 above the capsule's bottom, within the step offset.
        world.box("block", {3, -4.8f, 0}, {2, 10, 10});
        // In the air case the downward speed is 0, which holds the capsule at the same height as
        // on the floor. The two cases then differ only in whether earlier moves were grounded.
        Player p = spawn(world, {0, kRestHeight, 0}, {4, c.floor ? -3.0f : 0.0f, 0});
        world.steps(45);
        if (c.climbs) {
            EXPECT_GT(p.position().x, 1.7f) << c.name;
            EXPECT_NEAR(p.position().y, kRestHeight + 0.2f, 0.01f) << c.name;
        } else {
            // The capsule's round bottom reaches a little over the block's edge. The lower
            // sphere's centre is at 0.581, or 0.381 above the block's top, where a radius of 0.58
            // is 0.437 wide, so the centre stops near x = 1.56.
            EXPECT_LT(p.position().x, 1.6f) << c.name;
            EXPECT_TRUE(p.walker.has(CollisionFlags::Sides)) << c.name;
            EXPECT_LT(p.position().y, kRestHeight + 0.1f) << c.name;
        }
    }
}

TEST(CharacterController, StandsStillOnAWalkableSlopeAndWalksUpIt) {
    // 45 degrees is the slope limit itself, which is still walkable.
    for (float degrees : {30.0f, 45.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        World world;
        float top = slope(world, degrees);
        // At 45 degrees the centre rests about 1.32 above the slope at x = 0: 0.58 / cos 45 = 0.82
        // up to the lower sphere's centre, and 0.5 more to the middle. Starting at 1.5 leaves a
        // short drop.
        Player p = spawn(world, {0, top + 1.5f, 0});
        world.steps(20);
        ASSERT_TRUE(p.walker.has(CollisionFlags::Below));
        Vector3 rest = p.position();
        p.walker.groundedMoves = 0;
        world.steps(100);
        // The push adds up to 9 units over these 100 steps, so even a small share of it turned
        // into sliding would show.
        EXPECT_NEAR(p.position().x, rest.x, 1e-4f) << "no creep downhill under the downward push";
        EXPECT_NEAR(p.position().y, rest.y, 1e-4f);
        EXPECT_EQ(p.walker.groundedMoves, 100);

        p.walker.velocity = {3, -4.5f, 0};
        p.walker.groundedMoves = p.walker.moves = 0;
        world.steps(50);
        EXPECT_EQ(p.walker.groundedMoves, 50);
        // Keeping the horizontal speed makes the capsule travel faster along the slope than on the
        // flat: at 45 degrees it gains 3 units of height over 3 units of x.
        EXPECT_NEAR(p.position().x - rest.x, 3.0f, 0.01f) << "the horizontal motion is kept uphill";
        EXPECT_NEAR(p.position().y - rest.y, (p.position().x - rest.x) * std::tan(glm::radians(degrees)),
                    0.01f);
    }
}

TEST(CharacterController, OnASteepSlopeItIsGroundedButCannotClimb) {
    World world;
    float top = slope(world, 60);
    Player p = spawn(world, {0, top + 1.5f, 0});
    world.steps(5);
    p.walker.groundedMoves = p.walker.moves = 0;
    Vector3 start = p.position();
    world.steps(20);
    // Below means contact underneath, not ground that can be walked on, so it does not tell a
    // caller that the slope is climbable.
    EXPECT_EQ(p.walker.groundedMoves, 20) << "below is set on a slope steeper than the limit";
    EXPECT_LE(p.position().y, start.y + 1e-4f);
    p.walker.velocity = {4, -4.5f, 0};
    Vector3 before = p.position();
    world.steps(20);
    // 20 steps at 4 units a second ask for 1.6 units of x, which would raise it by about 2.8 if it
    // could climb 60 degrees.
    EXPECT_LE(p.position().y, before.y + 1e-3f) << "walking into it gains no height";
    EXPECT_TRUE(p.walker.has(CollisionFlags::Below));
}

TEST(CharacterController, ALowCeilingStopsAJump) {
    World world;
    world.floor();
    world.box("ceiling", {0, 2.8f, 0}, {10, 1, 10});
    Player p = spawn(world, {0, kRestHeight, 0});
    world.steps(1);
    p.walker.velocity = {0, 8, 0};
    // One step is enough: 8 units a second lifts it 0.16, from 1.081 to 1.241, while the ceiling's
    // underside at 2.3 stops the centre at 1.219.
    world.steps(1);
    EXPECT_TRUE(p.walker.has(CollisionFlags::Above));
    EXPECT_NEAR(p.position().y, 2.3f - 1.0f - 0.08f - 0.001f, 0.002f);
    EXPECT_EQ(p.walker.hits.front().gameObject->name(), "ceiling");
}

TEST(CharacterController, ACapsuleGrownIntoGeometryIsPushedOutOnTheNextMove) {
    struct Case {
        const char* what;
        float ceiling;   // height of the ceiling's underside
        float expectedY; // where the grown capsule ends
    };
    // Crouched at height 1 with its feet kept on the floor, then grown to 2 about the same
    // centre: the bottom half sinks into the floor and comes back out of it. Under a
    // ceiling too low for the grown capsule it stays on the floor.
    const Case cases[] = {
        {"room above", 3.0f, kRestHeight + 0.5f},
        {"caught between floor and ceiling", 1.9f, kRestHeight + 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.floor();
        world.box("ceiling", {0, c.ceiling + 0.5f, 0}, {10, 1, 10});
        Player p = spawn(world, {0, kRestHeight, 0});
        p.controller.setHeight(1);
        // Height 1 about a centre of -0.5 spans -1 to 0 from the object's position, so the feet
        // stay where the standing capsule had them and the object does not sink.
        p.controller.setCenter({0, -0.5f, 0});
        world.steps(3);
        ASSERT_NEAR(p.position().y, kRestHeight, 0.002f);
        // The centre stays at -0.5, so the capsule now spans -1.5 to 0.5 and its bottom lies half
        // a unit deeper. Coming out of the floor raises the object by that half unit, to 1.581.
        p.controller.setHeight(2);
        world.steps(1);
        EXPECT_TRUE(p.walker.has(CollisionFlags::Below));
        EXPECT_NEAR(p.position().y, c.expectedY, 0.01f);
        EXPECT_NEAR(p.controller.bounds().min().y, 0.0f, 0.1f);
        p.walker.velocity = {3, -4.5f, 0};
        world.steps(10);
        EXPECT_GT(p.position().x, 0.5f) << "it still walks";
        EXPECT_TRUE(math::isFinite(p.position()));
    }
}

TEST(CharacterController, RaisesTriggerEventsAndIsSolidToBodiesAndRays) {
    World world;
    world.floor();
    BoxCollider& zone = world.box("zone", {3, 1, 0}, {1, 2, 4});
    zone.setTrigger(true);
    EventLog& zoneLog = zone.gameObject().addComponent<EventLog>();
    // 60 steps at 5 units a second carry the player 6 units, right through the zone between x =
    // 2.5 and 3.5, so a single enter and a single exit are due.
    Player p = spawn(world, {0, kRestHeight, 0}, {5, -4.5f, 0});
    EventLog& playerLog = p.object.addComponent<EventLog>();
    world.steps(60);
    EXPECT_EQ(zoneLog.count("trigger enter:player"), 1);
    EXPECT_EQ(zoneLog.count("trigger exit:player"), 1);
    EXPECT_GT(zoneLog.count("trigger stay:player"), 5);
    EXPECT_EQ(playerLog.count("trigger enter:zone"), 1);

    Vector3 at = p.position();
    // The player stops walking so that it stays under the falling crate.
    p.walker.velocity = {0, -4.5f, 0};
    BoxCollider& crate = world.box("crate", at + Vector3(0, 3, 0), {0.5f, 0.5f, 0.5f});
    crate.gameObject().addComponent<Rigidbody>();
    world.steps(60);
    EXPECT_GT(crate.transform().position().y, at.y + 1.0f) << "the crate rests on the capsule";

    RaycastHit hit;
    at = p.position();
    ASSERT_TRUE(Physics::raycast(at, {0, -1, 0}, hit)) << "a ray from inside passes out of the capsule";
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
    // The player is now near x = 6 and the ray starts 5 units before it, so the trigger zone lies
    // in between and has to be ignored.
    ASSERT_TRUE(Physics::raycast(at + Vector3(-5, 0, 0), {1, 0, 0}, hit, 10, LayerMask::kEverything,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &p.controller);
    // 5 units less the radius of 0.5: rays meet the capsule itself, without its skin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST(CharacterController, CanBeTeleportedWhileDisabled) {
    World world;
    world.floor();
    Player p = spawn(world, {0, kRestHeight, 0});
    world.steps(2);
    p.controller.setEnabled(false);
    p.object.transform().setPosition({10, kRestHeight, 0});
    // The Walker is not the only caller to be refused: a direct move on a disabled controller does
    // nothing either, and the exact comparison below shows that the position is untouched.
    EXPECT_EQ(p.controller.move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(p.position().x, 10.0f);
    RaycastHit hit;
    // This ray passes over the place the player left, so a capsule still standing at x = 0 would
    // be hit.
    EXPECT_TRUE(Physics::raycast({5, kRestHeight, 0}, {-1, 0, 0}, 10) == false)
        << "a disabled capsule is not in the world";
    p.controller.setEnabled(true);
    world.steps(1);
    EXPECT_NEAR(p.position().x, 10.0f, 1e-4f);
    EXPECT_TRUE(p.controller.isGrounded());
    // Enabling puts the capsule at the transform's new position, where a ray the other way finds
    // it.
    ASSERT_TRUE(Physics::raycast({5, kRestHeight, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &p.controller);
}

TEST(CharacterController, WalksThroughADoorwayLowerThanItsTopPlusTheStepOffset) {
    struct Case {
        float lintel; // height of the doorway
        bool passes;
    };
    // The player's capsule reaches 1.96 up, 2.26 when raised by its step offset: a 2.1 m
    // doorway takes back part of the lift without costing any forward motion; a 1.9 m one
    // is a wall.
    for (Case c : {Case{2.1f, true}, Case{1.9f, false}}) {
        SCOPED_TRACE(c.lintel);
        World world;
        world.floor();
        // The jambs' inner edges are at z = -0.55 and 0.55. With radius and skin the capsule takes
        // 0.48 to each side, leaving 0.07 free.
        world.box("jamb left", {2, 1.5f, -2.775f}, {0.2f, 3, 4.45f});
        world.box("jamb right", {2, 1.5f, 2.775f}, {0.2f, 3, 4.45f});
        // Fills the wall from the doorway's height up to 3: for 2.1 the box is 0.9 high with its
        // centre at 2.55.
        world.box("lintel", {2, (c.lintel + 3) * 0.5f, 0}, {0.2f, 3 - c.lintel, 1.1f});
        Player p = spawn(world, {0, 0.081f, 0}, {0, -4, 0});
        p.controller.setHeight(1.8f);
        p.controller.setRadius(0.4f);
        // With the centre at half the height the object's position is at its feet, hence the start
        // at y = 0.081, skin plus contact offset. The capsule is resized before the first step, so
        // the default one, which would reach into the floor, never moves.
        p.controller.setCenter({0, 0.9f, 0});
        world.steps(2);
        ASSERT_TRUE(p.walker.has(CollisionFlags::Below));
        p.walker.velocity = {3, -4, 0};
        p.walker.groundedMoves = 0;
        world.steps(100);
        if (c.passes)
            EXPECT_NEAR(p.position().x, 6.0f, 0.002f) << "through at full speed";
        else
            EXPECT_LT(p.position().x, 1.9f);
        // In both cases the capsule ends at floor height, so an attempted lift under the lintel
        // leaves it neither raised nor hanging.
        EXPECT_NEAR(p.position().y, 0.081f, 0.002f);
        EXPECT_NEAR(p.position().z, 0.0f, 1e-4f);
        EXPECT_EQ(p.walker.groundedMoves, 100);
    }
}

/*
 * Gives physics degenerate, non-finite and enormous values through components, transforms, queries
 * and a scene, and checks that errors name the object, that what is broken stays out of queries,
 * and that it works again once mended. Each test reads its errors from a LogCapture that lives
 * beside its World. Log's echo is switched through a static call, so a test that turns it off for
 * expected errors turns it on again at the end.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>

using namespace engine;
using physicstest::World;

namespace {

// A case's collider: made with a bad setting, then mended.
template <class C> std::function<Collider&(GameObject&)> made(std::function<void(C&)> spoil) {
    // The callable is captured by copy because the parameter is gone by the time a case runs. The
    // collider is added first and spoiled afterwards, so it starts from its default settings.
    return [spoil](GameObject& o) -> Collider& {
        C& collider = o.addComponent<C>();
        spoil(collider);
        return collider;
    };
}
// Lets cases for different collider types share one signature. The cast is unchecked, so C must be
// the type that the case's make added.
template <class C> std::function<void(Collider&)> mended(std::function<void(C&)> mend) {
    return [mend](Collider& c) { mend(static_cast<C&>(c)); };
}

} // namespace

TEST(PhysicsBadData, DegenerateShapesAreLoggedAndInertUntilMended) {
    struct Case {
        const char* what;
        std::function<Collider&(GameObject&)> make;
        std::function<void(Collider&)> mend;
    };
    // Shared by the cases whose size was spoiled. A unit box at the origin has its top at 0.5,
    // where the test's downward ray meets it.
    auto wholeBox = mended<BoxCollider>([](BoxCollider& b) { b.setSize({1, 1, 1}); });
    auto cube =
        mended<MeshCollider>([](MeshCollider& m) { m.setMesh(Mesh::primitive(PrimitiveType::Cube)); });
    const Case cases[] = {
        {"a box without depth", made<BoxCollider>([](BoxCollider& b) {
             b.setSize({1, 1, 0});
         }),
         wholeBox},
        {"a box of no number", made<BoxCollider>([](BoxCollider& b) {
             // NAN compares false with everything, so a plain test for size <= 0 would let it
             // through.
             b.setSize({NAN, 1, 1});
         }),
         wholeBox},
        {"a sphere of radius 0", made<SphereCollider>([](SphereCollider& s) { s.setRadius(0); }),
         mended<SphereCollider>([](SphereCollider& s) { s.setRadius(0.5f); })},
        {"a capsule along no axis", made<CapsuleCollider>([](CapsuleCollider& c) { c.setDirection(3); }),
         mended<CapsuleCollider>([](CapsuleCollider& c) { c.setDirection(1); })},
        {"an object squashed flat", made<BoxCollider>([](BoxCollider& b) {
             // Here the collider's own settings are sound and the transform is at fault, so the
             // mend restores the scale.
             b.transform().setLocalScale({1, 0, 1});
         }),
         [](Collider& c) {
             c.transform().setLocalScale({1, 1, 1});
         }},
        // Finite but beyond what the physics library stays sound in.
        {"a box 3e38 long", made<BoxCollider>([](BoxCollider& b) {
             // Just under the largest float, about 3.4e38: it passes a finiteness check, yet
             // doubling it overflows to infinity.
             b.setSize({3e38f, 1, 1});
         }),
         wholeBox},
        {"a sphere of radius 3e38", made<SphereCollider>([](SphereCollider& s) { s.setRadius(3e38f); }),
         mended<SphereCollider>([](SphereCollider& s) { s.setRadius(0.5f); })},
        {"a capsule 3e38 tall", made<CapsuleCollider>([](CapsuleCollider& c) { c.setHeight(3e38f); }),
         mended<CapsuleCollider>([](CapsuleCollider& c) { c.setHeight(2); })},
        {"an object scaled by 3e38", made<BoxCollider>([](BoxCollider& b) {
             b.transform().setLocalScale({1, 3e38f, 1});
         }),
         [](Collider& c) {
             c.transform().setLocalScale({1, 1, 1});
         }},
        {"an object 3e38 away",
         [](GameObject& o) -> Collider& {
             // The position is spoiled before the collider is added, so the collider never has a
             // good pose to start from.
             o.transform().setPosition({3e38f, 0, 0});
             return o.addComponent<BoxCollider>();
         },
         [](Collider& c) {
             c.transform().setPosition({0, 0, 0});
         }},
        {"a mesh without vertices",
         made<MeshCollider>([](MeshCollider& m) { m.setMesh(std::make_shared<Mesh>()); }), cube},
        {"a mesh indexing past its vertices", made<MeshCollider>([](MeshCollider& m) {
             auto mesh = std::make_shared<Mesh>();
             mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
             // Three vertices allow indices 0 to 2, so 7 would read past the array.
             mesh->indices = {0, 1, 7};
             m.setMesh(mesh);
         }),
         cube},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        LogCapture log;
        Log::setEcho(false);
        GameObject& o = world.object("broken", {0, 0, 0});
        Collider& collider = c.make(o);
        // No step has run yet, so the fault must be found and logged by the time of this query at
        // the latest. The ray runs from y = 5 to -5 through the object's place, so it would meet a
        // sound unit shape there.
        EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
        EXPECT_GE(log.errors("'broken'"), 1) << "the error names the object";
        // A broken collider reports empty bounds, not NaN or enormous ones that would spread into
        // the caller's sums.
        EXPECT_EQ(collider.bounds().size(), Vector3(0.0f));
        // Stepping with the broken collider present checks that the simulation copes with it
        // before the mend.
        world.steps(3);
        c.mend(collider);
        world.steps(1);
        EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10)) << "mended, it is back in the world";
        Log::setEcho(true);
    }
}

// A scene's body with no weight, or a negative one, or negative drag, is one error naming it, and
// takes the nearest sound value: a body of mass 0 would be a static one to the physics library.
TEST(PhysicsBadData, ASceneBodyOfNoMassOrNegativeDragIsRefused) {
    struct Case {
        const char* object;
        const char* error;
        // The values expected after loading: both bad masses end as 1, and the drag of -1 ends as
        // 0.
        float mass, drag;
    };
    const Case cases[] = {
        {"sin masa", "mass 0 is not a positive number", 1.0f, 0.0f},
        {"masa negativa", "mass -2 is not a positive number", 1.0f, 0.0f},
        {"freno negativo", "drag -1 is not a number of at least 0", 1.0f, 0.0f},
    };
    World world;
    LogCapture log;
    ASSERT_TRUE(world.runtime.loadSceneNow("BadBodies"));
    world.steps(1);
    // The exact total shows that nothing else in the scene logs an error and that the step does
    // not repeat one.
    EXPECT_EQ(log.errors(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        auto* body = world.runtime.find(c.object)->getComponent<Rigidbody>();
        EXPECT_EQ(log.errors(std::string("'") + c.object + "'"), 1);
        EXPECT_EQ(log.errors(c.error), 1);
        EXPECT_EQ(body->mass(), c.mass);
        EXPECT_EQ(body->drag(), c.drag);
    }
}

TEST(PhysicsBadData, NonFiniteInputIsRefusedAndNeverReachesATransform) {
    World world;
    LogCapture log;
    Log::setEcho(false);
    world.floor();
    BoxCollider& crate = world.box("crate", {0, 1, 0}, {1, 1, 1});
    Rigidbody& body = crate.gameObject().addComponent<Rigidbody>();
    body.setVelocity({NAN, 0, 0});
    body.addForce({INFINITY, 0, 0});
    body.addTorque({0, NAN, 0}, ForceMode::Impulse);
    body.setMass(-1);
    body.setDrag(NAN);
    // The refused -1 leaves the mass as it was before the call.
    EXPECT_EQ(body.mass(), 1.0f);
    // 1.081 is the resting height of the default capsule: half its height, 1, then the skin of
    // 0.08 and a contact offset of 0.001. A move of 0.1 down therefore has to touch the floor.
    GameObject& player = world.object("player", {3, 1.081f, 0});
    CharacterController& controller = player.addComponent<CharacterController>();
    EXPECT_EQ(controller.move({NAN, 0, 0}), CollisionFlags::None);
    controller.setHeight(NAN);
    EXPECT_EQ(controller.move({0, -0.1f, 0}), CollisionFlags::None) << "a broken capsule is inert";
    controller.setHeight(2);
    // The same move that did nothing with a NAN height touches the floor again, so the broken
    // setting left no lasting damage.
    EXPECT_NE(controller.move({0, -0.1f, 0}), CollisionFlags::None);
    EXPECT_TRUE(Physics::raycastAll({NAN, 0, 0}, {0, 1, 0}).empty());
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, NAN).empty());
    // A transform broken by hand takes its collider out of the world until it is mended.
    GameObject& wall = world.box("wall", {0, 1, 5}, {2, 2, 1}).gameObject();
    wall.transform().setPosition({0, NAN, 5});
    world.steps(1);
    // With a sound pose the wall's near face stands at z = 4.5, well within the ray's 10 units.
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 10));
    wall.transform().setPosition({0, 1, 5});
    world.steps(1);
    EXPECT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 10));
    player.transform().setPosition({NAN, 0, 0});
    world.steps(1);
    EXPECT_EQ(controller.move({0, -0.1f, 0}), CollisionFlags::None);
    player.transform().setPosition({3, 1.081f, 0});
    // Fifty steps give a bad velocity, force or torque time to reach the crate's position, had one
    // been stored.
    world.steps(50);
    EXPECT_TRUE(math::isFinite(crate.transform().position()));
    EXPECT_TRUE(math::isFinite(player.transform().position()));
    // One for each refused call on the crate: velocity, force, torque, mass and drag.
    EXPECT_GE(log.errors("'crate'"), 5);
    // The move by NAN, the NAN height and the NAN position.
    EXPECT_GE(log.errors("'player'"), 3);
    EXPECT_GE(log.errors("'wall'"), 1);
    Log::setEcho(true);
}

TEST(PhysicsBadData, HugeButFinitePosesAndMovesAreRefused) {
    World world;
    LogCapture log;
    Log::setEcho(false);
    world.floor();
    BoxCollider& crate = world.box("crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = crate.gameObject().addComponent<Rigidbody>();
    body.setKinematic(true);
    // This step comes first so that the crate is already simulated at a good pose when it is sent
    // out of range.
    world.steps(1);
    crate.transform().setPosition({0, 3e38f, 0});
    world.steps(1);
    EXPECT_GE(log.errors("'crate'"), 1);
    // A static wall moved out of range leaves the world until it comes back.
    GameObject& wall = world.box("wall", {0, 1, 5}, {2, 2, 1}).gameObject();
    // As with the crate, the wall is stepped at a good pose first, so that it has to be taken out
    // and not merely kept out.
    world.steps(1);
    wall.transform().setPosition({0, 1, 3e38f});
    world.steps(1);
    EXPECT_GE(log.errors("'wall'"), 1);
    wall.transform().setPosition({0, 1, 5});
    world.steps(1);
    EXPECT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 10));
    GameObject& player = world.object("player", {3, 1.081f, 0});
    CharacterController& controller = player.addComponent<CharacterController>();
    // The move is finite but refused whole; it is not cut down to a shorter one.
    EXPECT_EQ(controller.move({3e38f, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(player.transform().position(), Vector3(3, 1.081f, 0)) << "it stays put";
    EXPECT_GE(log.errors("'player'"), 1);
    // The crate goes back to a sound pose before it turns dynamic, so that what follows tests the
    // velocity alone.
    crate.transform().setPosition({0, 0.5f, 0});
    body.setKinematic(false);
    // At 0.02 s a step, a single step at this speed would carry the body 6e36 units.
    body.setVelocity({0, 3e38f, 0});
    world.steps(5);
    EXPECT_LT(std::abs(crate.transform().position().y), 1e5f) << "a body flung out of range is put back";
    // The player's controller still finds the floor after the flung body, so the fault has not
    // spread to the rest of the world.
    EXPECT_NE(controller.move({0, -0.1f, 0}), CollisionFlags::None);
    Log::setEcho(true);
}

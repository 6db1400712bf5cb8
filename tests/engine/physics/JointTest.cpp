/*
 * Checks spring, character, hinge and fixed joints by running small scenes and comparing where the
 * bodies end up. The two helpers build the ends of a spring: a dynamic sphere without gravity and
 * a kinematic holder that stays where its transform is put. Each test connects the ends itself,
 * because the poses and settings at that moment decide the connected anchor. Body positions are
 * compared after World::steps has advanced the simulation.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"

using namespace engine;
using physicstest::World;

namespace {

Rigidbody& ball(World& world, const Vector3& position) {
    GameObject& o = world.object("ball", position);
    o.addComponent<SphereCollider>().setRadius(0.2f);
    Rigidbody& body = o.addComponent<Rigidbody>();
    body.setUseGravity(false);
    return body;
}

// A kinematic anchor with a spring joint, as a drag sets it up.
SpringJoint& anchorAt(World& world, const Vector3& position) {
    // With a maximum distance of 0 the spring pulls as soon as its anchors are apart. The caller
    // still has to set the connected body.
    GameObject& o = world.object("Rigidbody dragger", position);
    o.addComponent<Rigidbody>().setKinematic(true);
    SpringJoint& spring = o.addComponent<SpringJoint>();
    spring.setSpring(50);
    spring.setDamper(5);
    spring.setMaxDistance(0);
    return spring;
}

} // namespace

TEST(Joints, ASpringDragsABodyByThePointItWasAttachedAt) {
    World world;
    Rigidbody& body = ball(world, {0, 1, 0});
    SpringJoint& spring = anchorAt(world, {0.2f, 1, 0});
    spring.setConnectedBody(&body);
    // Connecting derives this anchor from the current poses: the holder at x 0.2 and the body at x
    // 0 give (0.2, 0, 0), so the spring starts unstretched.
    EXPECT_NEAR(glm::length(spring.connectedAnchor() - Vector3(0.2f, 0, 0)), 0.0f, 1e-5f)
        << "the connected anchor is the anchor's point in the body's frame";
    world.steps(5);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-4f) << "no pull while the anchors meet";
    for (int step = 0; step < 150; ++step) {
        spring.transform().setPosition({3.2f, 1, 0});
        world.steps(1);
    }
    // The spring holds the body 0.2 to the right of its centre, so with the holder at 3.2 the
    // centre settles at 3.2 - 0.2 = 3.0.
    EXPECT_NEAR(body.transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.05f);
}

TEST(Joints, ASpringWithFixedAnchorsPullsUntilItIsDisconnected) {
    World world;
    Rigidbody& body = ball(world, {0, 1, 0});
    SpringJoint& spring = anchorAt(world, {2, 1, 0});
    // This has to precede setConnectedBody. Otherwise the anchor would be derived as (2, 0, 0),
    // the two anchors would meet, and nothing would pull.
    spring.setAutoConfigureConnectedAnchor(false);
    spring.setConnectedAnchor({0, 0, 0});
    spring.setConnectedBody(&body);
    world.steps(10);
    float pulled = body.transform().position().x;
    EXPECT_GT(pulled, 0.2f);
    spring.setConnectedBody(nullptr);
    // Clears the speed the spring gave. With gravity off too, a later change in x could only come
    // from a joint that still pulls.
    body.setVelocity({0, 0, 0});
    world.steps(10);
    EXPECT_NEAR(body.transform().position().x, pulled, 1e-4f);
}

TEST(Joints, ARagdollChainHangsStillWhileKinematicAndSwingsTogetherWhenDynamic) {
    World world;
    world.floor();
    // Each bone's origin is its upper joint: the capsule reaches from there down to local y -0.6,
    // which is where the next bone is attached. The parent is set before the local position, so
    // that the position counts from the parent.
    auto bone = [&](const char* name, Transform* parent, const Vector3& local) -> Rigidbody& {
        GameObject& o = world.object(name);
        o.transform().setParent(parent);
        o.transform().setLocalPosition(local);
        o.setLayer(world.layer("Hueso"));
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.setRadius(0.1f);
        capsule.setHeight(0.6f);
        capsule.setCenter({0, -0.3f, 0});
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.setKinematic(true);
        return body;
    };
    Rigidbody& pelvis = bone("pelvis", nullptr, {0, 3, 0});
    Rigidbody& thigh = bone("thigh", &pelvis.transform(), {0, -0.6f, 0});
    Rigidbody& shin = bone("shin", &thigh.transform(), {0, -0.6f, 0});
    thigh.gameObject().addComponent<CharacterJoint>().setConnectedBody(&pelvis);
    HingeJoint& knee = shin.gameObject().addComponent<HingeJoint>();
    knee.setAxis({0, 0, 1});
    knee.setUseLimits(true);
    knee.setLimits({-90, 0});
    knee.setConnectedBody(&thigh);
    world.steps(20);
    // Two offsets of 0.6 below the pelvis: 3 - 0.6 - 0.6 = 1.8.
    EXPECT_NEAR(glm::length(shin.transform().position() - Vector3(0, 1.8f, 0)), 0.0f, 1e-5f);

    // Limp from the hip down, pushed sideways: the legs swing but stay jointed.
    thigh.setKinematic(false);
    shin.setKinematic(false);
    thigh.setUseGravity(true);
    shin.setVelocity({3, 0, 0});
    float farthest = 0;
    for (int step = 0; step < 60; ++step) {
        world.steps(1);
        // Keeps the peak, since a swinging leg may be back near x 0 at the last step.
        farthest = std::max(farthest, std::abs(shin.transform().position().x));
        // The pelvis is still kinematic and serves as the fixed hip. The thigh's origin must stay
        // within 0.05 of the pelvis's lower end.
        EXPECT_NEAR(
            glm::distance(thigh.transform().position(), pelvis.transform().transformPoint({0, -0.6f, 0})),
            0.0f, 0.05f);
        EXPECT_NEAR(
            glm::distance(shin.transform().position(), thigh.transform().transformPoint({0, -0.6f, 0})), 0.0f,
            0.05f);
    }
    EXPECT_GT(farthest, 0.2f);

    // Kinematic again: the bones follow their transforms, rays find them there.
    thigh.setKinematic(true);
    shin.setKinematic(true);
    pelvis.transform().setPosition({5, 3, 0});
    for (Rigidbody* b : {&thigh, &shin}) {
        // The swing left the bones displaced and turned, so their local poses are reset to the
        // straight chain under the moved pelvis.
        b->transform().setLocalPosition({0, -0.6f, 0});
        b->transform().setLocalRotation(Quaternion::identity());
    }
    world.steps(5);
    EXPECT_NEAR(glm::length(shin.transform().position() - Vector3(5, 1.8f, 0)), 0.0f, 1e-4f);
    RaycastHit hit;
    // The shin now spans y 1.8 down to 1.2, so a ray at 1.5 meets it and passes below the thigh.
    ASSERT_TRUE(Physics::raycast({4, 1.5f, 0}, {1, 0, 0}, hit, 5, 1u << world.layer("Hueso")));
    EXPECT_EQ(hit.collider->gameObject().name(), "shin");

    // All limp: the body drops to the floor and lies there.
    for (Rigidbody* b : {&pelvis, &thigh, &shin})
        b->setKinematic(false);
    world.steps(200);
    for (Rigidbody* b : {&pelvis, &thigh, &shin}) {
        EXPECT_TRUE(math::isFinite(b->transform().position()));
        EXPECT_GT(b->transform().position().y, -0.05f);
        EXPECT_LT(b->transform().position().y, 1.0f);
    }
}

TEST(Joints, AFixedJointCarriesTheOtherBody) {
    World world;
    world.floor();
    GameObject& a = world.box("a", {0, 3, 0}, {0.5f, 0.5f, 0.5f}).gameObject();
    GameObject& b = world.box("b", {1, 3, 0}, {0.5f, 0.5f, 0.5f}).gameObject();
    a.addComponent<Rigidbody>();
    Rigidbody& bodyB = b.addComponent<Rigidbody>();
    a.addComponent<FixedJoint>().setConnectedBody(&bodyB);
    world.steps(100);
    // The centres start 1 apart and must still be so after the landing, where half the 0.5 edge
    // gives the resting height of 0.25.
    EXPECT_NEAR(glm::distance(a.transform().position(), b.transform().position()), 1.0f, 0.02f);
    EXPECT_NEAR(a.transform().position().y, 0.25f, 0.03f);
}

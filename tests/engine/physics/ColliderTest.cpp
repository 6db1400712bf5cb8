/*
 * Checks the collider components through scene data, ray casts, trigger events and controller
 * moves. One test loads a stored scene and reads back fields of its physics components; the others
 * build small worlds by code. Controllers are moved by direct calls from the tests, in two of them
 * without a single world step; where trigger events are expected, a step follows the move, because
 * that is when they arrive.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Mesh.h"

using namespace engine;
using physicstest::EventLog;
using physicstest::World;

TEST(Colliders, EveryPhysicsComponentLoadsFromSceneDataByItsNames) {
    World world;
    // Created before the load so that errors logged while the scene is read are counted; the
    // second check at the end covers the steps and the ray.
    LogCapture log;
    ASSERT_TRUE(world.runtime.loadSceneNow("Physics"));
    EXPECT_EQ(log.errors(), 0);
    auto find = [&](const char* name) { return world.runtime.find(name); };
    BoxCollider* suelo = find("suelo")->getComponent<BoxCollider>();
    EXPECT_EQ(suelo->size(), Vector3(20, 1, 20));
    EXPECT_TRUE(find("zona")->getComponent<SphereCollider>()->isTrigger());
    EXPECT_EQ(find("pilar")->getComponent<CapsuleCollider>()->height(), 3.0f);
    EXPECT_TRUE(find("caja")->getComponent<MeshCollider>()->convex());
    Rigidbody* ancla = find("ancla")->getComponent<Rigidbody>();
    EXPECT_EQ(ancla->mass(), 2.0f);
    EXPECT_EQ(ancla->constraints(), RigidbodyConstraints::FreezeRotation);
    SpringJoint* spring = find("ancla")->getComponent<SpringJoint>();
    EXPECT_EQ(spring->connectedBody(), find("hueso")->getComponent<Rigidbody>());
    EXPECT_EQ(spring->connectedAnchor(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(spring->maxDistance(), 0.5f);
    EXPECT_EQ(find("hueso")->getComponent<CharacterJoint>()->swing2Limit().limit, 10.0f);
    EXPECT_EQ(find("hueso")->getComponent<HingeJoint>()->limits().max, 45.0f);
    CharacterController* player = find("jugador")->getComponent<CharacterController>();
    EXPECT_EQ(player->stepOffset(), 0.35f);

    world.steps(5);
    // Nothing in this test has moved the player yet, so isGrounded may still be false; in that
    // case a small push down must meet something.
    EXPECT_TRUE(player->isGrounded() || player->move({0, -0.1f, 0}) != CollisionFlags::None);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0.25f, 10}, {0, 0, -1}, hit, 10, LayerMask::kEverything,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "caja");
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f) << "the cube's hull, with a thin margin";
    EXPECT_EQ(log.errors(), 0);
}

TEST(Colliders, AConvexTriggerScaledWhileTheControllerIsInsideKeepsItInside) {
    World world;
    world.floor();
    // A four-sided cone, its apex at the origin, opening along +z: a sight volume.
    auto cone = std::make_shared<Mesh>();
    // Only points are given, for a convex hull. With the object at y = 0.2 the apex is at (0, 1.2,
    // 0) and the far face at z = 6 spans x from -2 to 2.
    cone->vertices = {{0, 1, 0}, {-2, 0, 6}, {2, 0, 6}, {-2, 2, 6}, {2, 2, 6}};
    GameObject& eyes = world.object("sight", {0, 0.2f, 0});
    eyes.addComponent<Rigidbody>().setKinematic(true);
    MeshCollider& sight = eyes.addComponent<MeshCollider>();
    sight.setConvex(true);
    sight.setMesh(cone);
    sight.setTrigger(true);
    EventLog& log = eyes.addComponent<EventLog>();
    GameObject& player = world.object("player", {0, 1.081f, 8});
    CharacterController& controller = player.addComponent<CharacterController>();
    controller.setHeight(1);
    controller.setRadius(0.25f);
    controller.setCenter({0, -0.5f, 0});
    controller.move({0, 0, -3});
    world.steps(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"trigger enter:player"});
    // At z = 5 the volume reaches 1.67 to each side, 1.0 when scaled by 0.6, so the capsule at x =
    // 0 stays inside. The single stay shows that rescaling neither ends the contact nor starts a
    // new one.
    for (float scale : {1.35f, 0.6f, 1.35f}) {
        eyes.transform().setLocalScale({scale, 1, 1});
        world.steps(1);
        EXPECT_EQ(log.take(), std::vector<std::string>{"trigger stay:player"}) << scale;
    }
    // At scale 1.35 the volume reaches x = 2.7 at its widest; the capsule's near side lands at
    // 2.75, just outside.
    controller.move({3, 0, 0});
    world.steps(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"trigger exit:player"});
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 1.2f, 4}, {0, 0, 1}, hit, 1))
        << "a ray from inside the hull is not stopped by it";
    EXPECT_TRUE(Physics::raycast({0, 1.2f, -1}, {0, 0, 1}, hit, 3));
    EXPECT_EQ(hit.collider, &sight);
}

TEST(Colliders, ATriangleMeshIsSolidFromItsFrontAndOpenFromBehind) {
    World world;
    GameObject& ground = world.object("ground", {0, 0, 0});
    ground.addComponent<MeshCollider>().setMesh(Mesh::primitive(PrimitiveType::Plane));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 3, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_GT(hit.normal.y, 0.99f);
    // From below the ray meets the triangles' back faces and goes through.
    EXPECT_FALSE(Physics::raycast({1, -3, 1}, {0, 1, 0}, hit));
    GameObject& player = world.object("player", {0, 1.3f, 0});
    CharacterController& controller = player.addComponent<CharacterController>();
    controller.move({0, -0.5f, 0});
    for (int i = 0; i < 20; ++i)
        controller.move({0.1f, -0.1f, 0});
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(player.transform().position().y, 1.081f, 0.002f);
    EXPECT_NEAR(player.transform().position().x, 2.0f, 0.01f);
}

TEST(Colliders, AControllerWalkingDownStaysGroundedAndOffALedgeFalls) {
    World world;
    world.box("top", {0, 1, 0}, {6, 2, 6});
    // Its top is at 0.7, from x = 3 to 6: 1.3 below the first box and 0.7 above the ground.
    world.box("steps", {4.5f, 0.6f, 0}, {3, 0.2f, 6});
    world.box("ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& player = world.object("player", {0, 3.081f, 0});
    CharacterController& controller = player.addComponent<CharacterController>();
    controller.move({0, -0.1f, 0});
    ASSERT_TRUE(controller.isGrounded());
    // Off the top onto a ledge 1.3 below, then off that to the ground.
    std::vector<bool> grounded;
    for (int i = 0; i < 80; ++i) {
        // The drop per move runs from 0.10 to 0.19 and starts over, so contact is tried with
        // uneven pushes; 80 moves reach x = 8, past the last edge at 6 with room to land.
        CollisionFlags flags = controller.move({0.1f, -0.1f - 0.01f * float(i % 10), 0});
        grounded.push_back((flags & CollisionFlags::Below) != CollisionFlags::None);
    }
    EXPECT_TRUE(grounded[10]);
    EXPECT_NE(std::find(grounded.begin(), grounded.end(), false), grounded.end())
        << "it left the ground at the edge";
    EXPECT_NEAR(player.transform().position().y, 1.081f, 0.01f);
    EXPECT_TRUE(controller.isGrounded());
}

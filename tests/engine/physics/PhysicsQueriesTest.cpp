#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include <cmath>

using namespace engine;
using physicstest::World;

namespace {

// A small scene of every primitive: a trigger in front of a wall, a scaled sphere, a
// capsule, a body with a child collider on another layer, a disabled box, a turned box.
struct QueryScene : World {
    QueryScene() {
        floor();
        box("wall", {0, 1, 5}, {4, 2, 1}).gameObject().setLayer(layer("Estatico"));
        box("zone", {0, 1, 2}, {2, 2, 1}).setTrigger(true);
        GameObject& ball = object("ball", {5, 1, 0});
        ball.transform().setLocalScale({2, 1, 1});
        ball.addComponent<SphereCollider>();
        object("pillar", {-5, 1, 0}).addComponent<CapsuleCollider>();
        GameObject& crate = box("crate", {10, 1, 0}, {1, 1, 1}).gameObject();
        crate.addComponent<Rigidbody>().setKinematic(true);
        GameObject& lid = object("lid");
        lid.transform().setParent(&crate.transform());
        lid.transform().setLocalPosition({0, 1.25f, 0});
        lid.setLayer(layer("Elemento"));
        lid.addComponent<BoxCollider>().setSize({1, 0.5f, 1});
        box("ghost", {0, 1, 8}, {4, 2, 1}).setEnabled(false);
        box("tilted", {0, 1, -5}, {1, 2, 1}).transform().setRotation(math::euler(0, 45, 0));
    }
};

} // namespace

TEST(PhysicsQueries, RaysReportTheNearestColliderAsTheirMaskAndTriggerRuleAllow) {
    QueryScene scene;
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* hit; // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    const std::uint32_t all = LayerMask::kEverything;
    const std::uint32_t wall = 1u << scene.layer("Estatico");
    const std::uint32_t lid = 1u << scene.layer("Elemento");
    const Vector3 turned(0, 1, -5);
    using T = QueryTriggerInteraction;
    const float far = Physics::kInfinity;
    const Vector3 face = math::rotate(math::euler(0, 45, 0), {1, 0, 0});
    const Case cases[] = {
        {"triggers hit by default", {0, 1, 0}, {0, 0, 1}, far, all, T::UseGlobal, "zone", 1.5f, {0, 0, -1}},
        {"ignoring triggers", {0, 1, 0}, {0, 0, 1}, far, all, T::Ignore, "wall", 4.5f, {0, 0, -1}},
        {"a mask without the trigger", {0, 1, 0}, {0, 0, 1}, far, wall, T::Collide, "wall", 4.5f, {0, 0, -1}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 1.0f, all, T::Collide, nullptr, 0, {}},
        {"starting inside the trigger", {0, 1, 2}, {0, 0, 1}, far, all, T::Collide, "wall", 2.5f, {0, 0, -1}},
        {"a direction of any length", {0, 1, 0}, {0, 0, 7}, far, all, T::Ignore, "wall", 4.5f, {0, 0, -1}},
        {"down onto the floor", {3, 5, 0}, {0, -1, 0}, 10, all, T::Collide, "floor", 5, {0, 1, 0}},
        {"a sphere scaled to radius 1", {0, 1, 0}, {1, 0, 0}, 10, all, T::Collide, "ball", 4, {-1, 0, 0}},
        {"a capsule's side", {0, 1, 0}, {-1, 0, 0}, 10, all, T::Collide, "pillar", 4.5f, {1, 0, 0}},
        {"a capsule's cap", {-5, 10, 0}, {0, -1, 0}, 20, all, T::Collide, "pillar", 8, {0, 1, 0}},
        {"a body's child on its own layer",
         {10, 5, 0},
         {0, -1, 0},
         10,
         lid,
         T::Collide,
         "lid",
         2.5f,
         {0, 1, 0}},
        {"a body's child, from below",
         {10, 0.2f, 0},
         {0, 1, 0},
         10,
         all,
         T::Collide,
         "crate",
         0.3f,
         {0, -1, 0}},
        {"a disabled collider", {0, 1, 7}, {0, 0, 1}, 10, all, T::Collide, nullptr, 0, {}},
        {"a turned box's face", turned + face * 3.0f, -face, 10, all, T::Collide, "tilted", 2.5f, face},
        {"no direction", {0, 1, 0}, {0, 0, 0}, 10, all, T::Collide, nullptr, 0, {}},
        {"a broken origin", {NAN, 1, 0}, {0, 0, 1}, 10, all, T::Collide, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, c.hit != nullptr);
        EXPECT_EQ(found, Physics::raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers));
        if (!found || !c.hit) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
        Vector3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expected), 0.0f, 1e-4f);
    }
}

TEST(PhysicsQueries, AHitNamesTheAttachedBodyAndItsTransform) {
    QueryScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "lid");
    ASSERT_NE(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.rigidbody->gameObject().name(), "crate");
    EXPECT_EQ(&hit.rigidbody->transform(), hit.transform);
    EXPECT_EQ(hit.collider->attachedRigidbody(), hit.rigidbody);
    ASSERT_TRUE(Physics::raycast({0, 5, -3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
}

TEST(PhysicsQueries, TheGlobalTriggerSettingDecidesForUseGlobal) {
    QueryScene scene;
    RaycastHit hit;
    Physics::setQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10, LayerMask::kEverything,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone");
}

TEST(PhysicsQueries, RaycastAllAndLinecastSeeEveryColliderOnTheWay) {
    QueryScene scene;
    std::vector<RaycastHit> hits = Physics::raycastAll({0, 1, -1}, {0, 0, 1}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "zone");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "wall");
    EXPECT_LT(hits[0].distance, hits[1].distance);

    RaycastHit hit;
    EXPECT_TRUE(Physics::linecast({0, 1, 0}, {0, 1, 4}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone");
    EXPECT_FALSE(
        Physics::linecast({0, 1, 0}, {0, 1, 4}, LayerMask::kEverything, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(
        Physics::linecast({0, 1, 0}, {0, 1, 5}, LayerMask::kEverything, QueryTriggerInteraction::Ignore));
}

TEST(PhysicsQueries, SweepsAndOverlapsFindTheShapesTheyMeet) {
    QueryScene scene;
    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 10, LayerMask::kEverything,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    ASSERT_TRUE(Physics::capsuleCast({0, 0.75f, 0}, {0, 1.25f, 0}, 0.25f, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "ball");
    EXPECT_NEAR(hit.distance, 3.75f, 0.02f);
    EXPECT_FALSE(Physics::sphereCast({0, 1, -1}, 0.25f, {0, 1, 0}, hit, 10));

    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders)
            out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 1, 2}, 0.5f)), (std::vector<std::string>{"zone"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 1, 2}, 0.5f, LayerMask::kEverything,
                                           QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{});
    EXPECT_EQ(names(Physics::overlapBox({10, 1.5f, 0}, {0.2f, 0.6f, 0.2f})),
              (std::vector<std::string>{"crate", "lid"}));
    EXPECT_EQ(names(Physics::overlapBox({10, 1.5f, 0}, {0.2f, 0.6f, 0.2f}, Quaternion::identity(),
                                        1u << scene.layer("Elemento"))),
              (std::vector<std::string>{"lid"}));
}

TEST(PhysicsQueries, QueriesSeeTransformsMovedSinceTheLastStep) {
    QueryScene scene;
    scene.steps(1);
    BoxCollider* wall = scene.runtime.find("wall")->getComponent<BoxCollider>();
    wall->transform().setPosition({0, 1, 9});
    scene.steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, 6}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // Once it has moved, every later move shows at once.
    wall->transform().setPosition({0, 1, 12});
    ASSERT_TRUE(Physics::raycast({0, 1, 6}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    wall->transform().setLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::raycast({0, 1, 6}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

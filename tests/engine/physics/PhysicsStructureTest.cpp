#include "PhysicsFixture.h"

#include <functional>

using namespace engine;
using physicstest::World;

namespace {

std::string hitDown(const Vector3& above, float* height = nullptr) {
    RaycastHit hit;
    if (!Physics::raycast(above, {0, -1, 0}, hit, 20.0f)) return "";
    if (height) *height = hit.point.y;
    return hit.collider->gameObject().name();
}

BoxCollider& childBox(World& world, GameObject& parent, const std::string& name, const Vector3& local) {
    GameObject& child = world.object(name);
    child.transform().setParent(&parent.transform());
    child.transform().setLocalPosition(local);
    return child.addComponent<BoxCollider>();
}

} // namespace

// Showing an object enables its colliders and body one by one; the body is built once, at
// the next look, from all of them and where the object is by then.
TEST(PhysicsStructure, AnObjectHiddenMovedAndShownInOneFrameIsWholeAtTheNextLook) {
    World world;
    world.floor();
    GameObject& item = world.box("item", {0, 3, 0}, {1, 1, 1}).gameObject();
    auto& body = item.addComponent<Rigidbody>();
    BoxCollider& leg = childBox(world, item, "leg", {0, -1, 0});
    world.steps(1);

    item.setActive(false);
    item.transform().setPosition({4, 3, 0});
    item.setActive(true);
    EXPECT_EQ(item.getComponent<BoxCollider>()->attachedRigidbody(), &body);
    EXPECT_EQ(leg.attachedRigidbody(), &body);
    float top = 0;
    EXPECT_EQ(hitDown({4, 10, 0}, &top), "item");
    EXPECT_NEAR(top, 3.5f, 1e-4f);
    EXPECT_EQ(hitDown({0, 10, 0}), "floor");

    world.steps(150);
    EXPECT_NEAR(item.transform().position().y, 1.5f, 0.01f) << "it stands on its leg";
    EXPECT_NEAR(item.transform().position().x, 4.0f, 0.01f);

    // Shown again it is a new body: at rest, and as its settings say now.
    body.setVelocity({0, 0, 3});
    item.setActive(false);
    body.setKinematic(true);
    item.transform().setPosition({-4, 3, 0});
    item.setActive(true);
    EXPECT_EQ(body.velocity(), Vector3(0.0f));
    world.steps(20);
    EXPECT_NEAR(item.transform().position().y, 3.0f, 1e-4f) << "kinematic, it hangs where it was put";
    EXPECT_NEAR(item.transform().position().z, 0.0f, 1e-4f);
    EXPECT_EQ(hitDown({-4, 10, 0}), "item");
    EXPECT_EQ(hitDown({4, 10, 0}), "floor");
}

// Changes between two looks, in orders a frame can make them: the look sees only the result.
TEST(PhysicsStructure, ChangesBetweenTwoLooksLeaveWhatTheyEndWith) {
    struct Case {
        const char* what;
        std::function<void(World&, GameObject&)> change;
        const char* at;   // the collider asked for its body
        bool onBody;      // whether it rides on the cart's body after the look
        Vector3 probe;    // a ray straight down from above this point
        const char* hits; // what it meets first
    };
    const Case cases[] = {
        {"a body added after its object's collider",
         [](World&, GameObject& cart) { cart.addComponent<Rigidbody>().setUseGravity(false); },
         "cart",
         true,
         {0, 0, 0},
         "cart"},
        {"a collider added and gone before the look",
         [](World& world, GameObject& cart) {
             cart.addComponent<Rigidbody>().setUseGravity(false);
             childBox(world, cart, "wing", {3, 0, 0}).setEnabled(false);
         },
         "cart",
         true,
         {3, 0, 0},
         "floor"},
        {"a body gone while its rebuild waits",
         [](World& world, GameObject& cart) {
             auto& body = cart.addComponent<Rigidbody>();
             childBox(world, cart, "wing", {3, 0, 0});
             body.setEnabled(false);
         },
         "wing",
         false,
         {3, 0, 0},
         "wing"},
        {"a collider moved under the body before the look",
         [](World& world, GameObject& cart) {
             cart.addComponent<Rigidbody>().setUseGravity(false);
             BoxCollider& loose = world.box("wing", {-6, 2, 0}, {1, 1, 1});
             loose.transform().setParent(&cart.transform());
             loose.transform().setLocalPosition({-3, 0, 0});
         },
         "wing",
         true,
         {-3, 0, 0},
         "wing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.floor();
        GameObject& cart = world.box("cart", {0, 2, 0}, {1, 1, 1}).gameObject();
        world.steps(1);
        c.change(world, cart);
        GameObject* asked = world.runtime.find(c.at);
        ASSERT_NE(asked, nullptr);
        Rigidbody* body = asked->getComponent<BoxCollider>()->attachedRigidbody();
        EXPECT_EQ(body != nullptr, c.onBody);
        EXPECT_EQ(hitDown(c.probe + Vector3(0, 10, 0)), c.hits);
        world.steps(3);
        EXPECT_EQ(hitDown(c.probe + Vector3(0, 10, 0)), c.hits) << "and after the steps";
    }
}

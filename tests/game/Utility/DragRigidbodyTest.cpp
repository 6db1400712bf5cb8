// Dragging the enemy by a bone: what a drag changes, where it holds the bone, and that
// everything is put back however the drag ends.
#include "tests/support/PlayerWorld.h"

#include "Utility/DragRigidbody.h"

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace playertest;

namespace {

// The player facing +z with a limp enemy ahead: three bones in a chain, the first straight
// ahead of the camera, floating in place until something pulls them.
struct DragScene {
    // Declared first because the members below are built from it, and members are initialised in
    // the order of their declaration.
    World world{false};
    Rig rig;
    GameObject& enemy;
    DragRigidbody& drag;
    std::vector<Rigidbody*> bones;

    // The floor's top at height ground; one on "Ignore Raycast" leaves nothing below for rays.
    explicit DragScene(const std::string& boneLayer = "Hueso", bool kinematic = false, float ground = 0.0f,
                       const std::string& floorLayer = "Estatico")
        : rig((floorOn(world, ground, floorLayer), world.player({0, ground, 0}))),
          enemy(world.runtime.createObject("Psicopata")), drag(enemy.addComponent<DragRigidbody>()) {
        Transform* parent = &enemy.transform();
        // The chain hangs at the camera's height, whatever the ground, so the ray straight ahead
        // meets the first bone. The centres lie at z 1.5, 1.9 and 2.3; cubes of 0.3 leave gaps of
        // 0.1 between them.
        Vector3 at{0, rig.camera.position().y, 1.5f};
        for (int i = 0; i < 3; ++i) {
            GameObject& bone = world.runtime.createObject("Hueso" + std::to_string(i));
            bone.setLayer(world.runtime.settings().nameToLayer(boneLayer));
            bone.transform().setParent(parent);
            bone.transform().setPosition(at + Vector3(0, 0, 0.4f * float(i)));
            bone.addComponent<BoxCollider>().setSize(Vector3(0.3f));
            auto& body = bone.addComponent<Rigidbody>();
            body.setUseGravity(false);
            body.setKinematic(kinematic);
            // Different values on the three bones (0.1, 0.2, 0.3 and 0.2, 0.4, 0.6) show up a
            // restore that mixes the bones up or gives them all the same value.
            body.setDrag(0.1f * float(i + 1));
            body.setAngularDrag(0.2f * float(i + 1));
            bones.push_back(&body);
            parent = &bone.transform();
        }
        world.steps(2);
    }
    // Static because it runs inside the constructor's initialiser list, before the scene is
    // complete. The box is 1 high and centred half a unit below ground: for ground 3 the centre is
    // at 2.5 and the top at 3.
    static void floorOn(World& world, float ground, const std::string& layer) {
        BoxCollider& floor = world.box("Piso", {0, ground - 0.5f, 0}, {200, 1, 200});
        floor.gameObject().setLayer(world.runtime.settings().nameToLayer(layer));
    }
    // The drag creates this object to hold the bone and removes it at the end, so finding it by
    // name tells whether a drag is under way.
    GameObject* anchor() const { return world.runtime.find("Rigidbody dragger"); }
    // Holds both for a drag that has ended and for one that did not start: no anchor, the walking
    // speed back at 6 and the damping of the three bones as the constructor set it.
    void expectUndisturbed(const std::string& what) {
        EXPECT_FALSE(drag.esta_arrastrando) << what;
        EXPECT_EQ(anchor(), nullptr) << what;
        EXPECT_FLOAT_EQ(rig.controller.walkSpeed, 6.0f) << what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(bones[i]->drag(), 0.1f * float(i + 1)) << what << " bone " << i;
            EXPECT_FLOAT_EQ(bones[i]->angularDrag(), 0.2f * float(i + 1)) << what << " bone " << i;
        }
    }
};

} // namespace

TEST(DragRigidbody, HoldsTheBoneAheadOfTheCameraNeverFarAboveTheFloor) {
    struct Case {
        const char* name;
        float pitch; // up positive
        // A negative value stands for no fixed height: the anchor is then expected at the height
        // of the point ahead of the camera.
        float anchorHeight;
    } cases[] = {
        {"looking level, held 1.2 above the floor", 0.0f, 1.2f},
        {"looking up, held 1.2 above the floor", 60.0f, 1.2f},
        {"looking down, one unit ahead of the camera", -45.0f, -1.0f},
    };
    for (const Case& c : cases) {
        DragScene scene;
        // arrastrar is the request and esta_arrastrando the answer: the drag starts in a later
        // step, and only if a bone can be taken.
        scene.drag.arrastrar = true;
        scene.world.steps(2);
        ASSERT_TRUE(scene.drag.esta_arrastrando) << c.name;
        // The view turns after the drag has begun, because the bone must be straight ahead to be
        // picked up. From then on the anchor follows the camera.
        scene.rig.look.rotationY = c.pitch;
        scene.world.steps(2);
        ASSERT_NE(scene.anchor(), nullptr) << c.name;
        const Transform& camera = scene.rig.camera;
        Vector3 ahead = camera.position() + camera.forward();
        Vector3 anchor = scene.anchor()->transform().position();
        EXPECT_NEAR(anchor.x, ahead.x, 1e-3f) << c.name;
        EXPECT_NEAR(anchor.z, ahead.z, 1e-3f) << c.name;
        // Level or looking up, the point ahead is more than 1.2 above the floor and is brought
        // down to 1.2. At 45 degrees down it drops by about 0.71, comes within the limit and is
        // left alone.
        EXPECT_NEAR(anchor.y, c.anchorHeight < 0 ? ahead.y : c.anchorHeight, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(scene.rig.controller.walkSpeed, 2.0f) << c.name;
        // The heavier damping goes on the whole chain and not just on the bone being held.
        for (Rigidbody* bone : scene.bones) {
            EXPECT_FLOAT_EQ(bone->drag(), 5.0f) << c.name;
            EXPECT_FLOAT_EQ(bone->angularDrag(), 1.0f) << c.name;
        }
    }
}

TEST(DragRigidbody, PutsEverythingBackHoweverTheDragEnds) {
    struct Case {
        const char* name;
        void (*end)(DragScene&);
    } cases[] = {
        {"letting go", [](DragScene& s) { s.drag.arrastrar = false; }},
        {"the enemy switched off mid-drag", [](DragScene& s) { s.enemy.setActive(false); }},
    };
    for (const Case& c : cases) {
        DragScene scene;
        scene.drag.arrastrar = true;
        scene.world.steps(20);
        ASSERT_TRUE(scene.drag.esta_arrastrando) << c.name;
        // The bones must be moving before the end, or the zero velocities checked below would
        // prove nothing.
        ASSERT_GT(glm::length(scene.bones[0]->velocity()), 0.0f) << c.name << ": the spring pulls the bone";
        c.end(scene);
        scene.world.runtime.frame(kStep);
        scene.expectUndisturbed(c.name);
        for (Rigidbody* bone : scene.bones)
            EXPECT_EQ(bone->velocity(), Vector3(0.0f)) << c.name;
    }
    // The same component is used twice, with one step between the drags for it to see the request
    // withdrawn.
    DragScene again;
    again.drag.arrastrar = true;
    again.world.steps(2);
    again.drag.arrastrar = false;
    again.world.steps(1);
    again.drag.arrastrar = true;
    again.world.steps(2);
    EXPECT_TRUE(again.drag.esta_arrastrando) << "a new drag after one has ended";
    EXPECT_NE(again.anchor(), nullptr);
}

TEST(DragRigidbody, OnlyALooseBoneAheadCanBeDragged) {
    struct Case {
        const char* name;
        std::string layer;
        bool kinematic;
        float turn; // of the player, degrees
    } cases[] = {
        {"a kinematic bone", "Hueso", true, 0.0f},
        {"a body on another layer", "Elemento", false, 0.0f},
        {"nothing ahead", "Hueso", false, 90.0f},
    };
    for (const Case& c : cases) {
        DragScene scene(c.layer, c.kinematic);
        // The bones stay on +z, so a quarter turn of the player leaves them to the side, out of
        // the ray's path.
        scene.rig.body.transform().setRotation(math::euler(0, c.turn, 0));
        scene.drag.arrastrar = true;
        // A valid drag has started after two steps, so five are enough to show that this one was
        // refused, although the request stays on.
        scene.world.steps(5);
        scene.expectUndisturbed(c.name);
    }
}

TEST(DragRigidbody, WithNothingBelowTheFloorIsTheWorldsOrigin) {
    struct Case {
        const char* name;
        float ground;
        float anchorHeight; // below 0: the point ahead of the camera, unchanged
    } cases[] = {
        {"a point far below the origin is held 1.2 above it", -5.64f, 1.2f},
        {"a point far above it, likewise", 3.0f, 1.2f},
        {"a point within 1.2 of it stays ahead of the camera", -1.14f, -1.0f},
    };
    for (const Case& c : cases) {
        // Rays pass through a floor on this layer, though it still carries the player. The scene
        // moves with the ground, so the bone remains straight ahead.
        DragScene scene("Hueso", false, c.ground, "Ignore Raycast");
        scene.drag.arrastrar = true;
        scene.world.steps(4);
        ASSERT_TRUE(scene.drag.esta_arrastrando) << c.name;
        ASSERT_NE(scene.anchor(), nullptr) << c.name;
        const Transform& camera = scene.rig.camera;
        Vector3 ahead = camera.position() + camera.forward();
        // With no floor found, the limit of 1.2 is measured from the origin on either side: a
        // point far below it is lifted to 1.2 just as one far above is brought down.
        EXPECT_NEAR(scene.anchor()->transform().position().y, c.anchorHeight < 0 ? ahead.y : c.anchorHeight,
                    1e-3f)
            << c.name;
    }
}

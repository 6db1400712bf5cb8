/*
 * Checks how a transform reports changes and how parenting affects poses. A change reaches the
 * watches and the version counter of the transform itself and of those below it, while writing an
 * equal value reaches neither the transform nor its children. The watch tests count calls, the
 * version test compares the counter before and after each write, and the last test compares
 * positions within a small tolerance.
 */
#include "TestWorld.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace engine;

namespace {

struct CountingWatch : TransformWatch {
    int heard = 0;
    void changed() override { ++heard; }
};

} // namespace

TEST(TransformWatch, HearsItsTransformItsParentsAndItsLayerUntilUnwatched) {
    coretest::World world;
    GameObject& parent = world.runtime.createObject("parent");
    GameObject& child = world.runtime.createObject("child");
    GameObject& other = world.runtime.createObject("other");
    child.transform().setParent(&parent.transform());
    CountingWatch watch;
    watch.watch(child.transform());

    parent.transform().setPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 90, 0});
    child.setLayer(3);
    other.transform().setPosition({0, 2, 0});
    other.transform().setParent(&child.transform()); // a new child leaves its parent alone
    // The three are the parent's move, the child's own turn and its layer. Moving an unrelated
    // object and gaining a child add nothing.
    EXPECT_EQ(watch.heard, 3);

    watch.unwatch();
    child.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(watch.heard, 3);
}

TEST(TransformWatch, ATransformAndItsWatchesDieInEitherOrder) {
    coretest::World world;
    GameObject& object = world.runtime.createObject("moving");
    CountingWatch stays;
    stays.watch(object.transform());
    {
        CountingWatch leaves; // the later watch heads the transform's list
        leaves.watch(object.transform());
        auto first = std::make_unique<CountingWatch>();
        first->watch(object.transform());
        // Removes the newest watch while two older ones remain, so the list must stay whole for
        // the move that follows.
        first.reset();
        object.transform().setPosition({1, 0, 0});
        EXPECT_EQ(leaves.heard, 1);
    }
    object.transform().setPosition({2, 0, 0});
    // One call came from the move inside the block and one from the move after it; the end of the
    // block took away only its own watch.
    EXPECT_EQ(stays.heard, 2);

    destroy(object);
    world.frames(1); // the transform's memory goes; the watch is left watching nothing
    // The transform is already gone, so this must find nothing to unlink instead of reaching into
    // its memory.
    stays.unwatch();
    EXPECT_EQ(stays.heard, 2);
}

TEST(Transform, WritingTheValueItHoldsIsNoChange) {
    coretest::World world;
    GameObject& parent = world.runtime.createObject("parent");
    GameObject& object = world.runtime.createObject("object");
    object.transform().setParent(&parent.transform());
    Transform& t = object.transform();
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({0, 30, 0});
    t.setLocalScale({2, 2, 2});
    // Each entry writes back a value already held, or adds a zero step. The last one does so on
    // the parent, which must not disturb the child's version either.
    const std::function<void()> writes[] = {
        [&] { t.setLocalPosition(t.localPosition()); },
        [&] { t.setLocalRotation(t.localRotation()); },
        [&] { t.setLocalScale(t.localScale()); },
        [&] {
            t.translate({0, 0, 0});
        },
        [&] { t.rotate(Vector3(0, 0, 0)); },
        [&] { parent.transform().setPosition(parent.transform().position()); },
    };
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        unsigned long before = t.version();
        writes[i]();
        EXPECT_EQ(t.version(), before) << "write " << i;
    }
    t.setLocalPosition({1, 2, 4});
    // Read after the child's own change, so the rise of exactly 1 belongs to the parent's move
    // alone.
    unsigned long before = t.version();
    parent.transform().setLocalPosition({0, 1, 0});
    EXPECT_EQ(t.version(), before + 1);
}

TEST(Transform, HierarchyKeepsWorldPoseAndChildOrder) {
    coretest::World world;
    GameObject& parent = world.runtime.createObject("p");
    parent.transform().setPosition({1, 2, 3});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& a = world.runtime.createObject("a");
    GameObject& b = world.runtime.createObject("b");
    a.transform().setPosition({1, 2, 5});
    // Parenting keeps the world pose by default. The offset from the parent is (0, 0, 2); halved
    // by the scale of 2 and turned back by 90 degrees about y, it becomes the local position (-1,
    // 0, 0).
    a.transform().setParent(&parent.transform());
    // With false the local pose is kept instead, so an object at the origin lands on the parent's
    // position and takes its scale.
    b.transform().setParent(&parent.transform(), false);
    EXPECT_NEAR(glm::distance(a.transform().position(), Vector3(1, 2, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(a.transform().localPosition(), Vector3(-1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b.transform().position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b.transform().lossyScale(), Vector3(2)), 0.0f, 1e-5f) << "the parent's scale";
    EXPECT_EQ(parent.transform().getChild(0), &a.transform());
    EXPECT_EQ(parent.transform().getChild(parent.transform().childCount()), nullptr) << "one past the last";
    EXPECT_EQ(parent.transform().getChild(-1), nullptr);
    EXPECT_EQ(parent.transform().find("b"), &b.transform());
    b.transform().setSiblingIndex(0);
    EXPECT_EQ(parent.transform().getChild(0), &b.transform());
}

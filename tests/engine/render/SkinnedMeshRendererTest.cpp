#include "RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectBox(const Bounds& b, const Vector3& min, const Vector3& max, const std::string& what) {
    EXPECT_NEAR(glm::distance(b.min(), min), 0.0f, 1e-5f)
        << what << ": min " << b.min().x << ", " << b.min().y;
    EXPECT_NEAR(glm::distance(b.max(), max), 0.0f, 1e-5f)
        << what << ": max " << b.max().x << ", " << b.max().y;
}

// Every vertex where the bones hold it now lies in the bounds.
void expectHolds(const SkinnedMeshRenderer& arm, const std::string& what) {
    std::vector<Matrix4> bones;
    arm.boneMatrices(bones);
    std::vector<Vector3> vertices;
    arm.sharedMesh->skinVertices(bones, vertices);
    const Bounds b = arm.bounds();
    for (const Vector3& v : vertices) {
        EXPECT_TRUE(glm::all(glm::lessThanEqual(b.min() - 1e-5f, v)) &&
                    glm::all(glm::lessThanEqual(v, b.max() + 1e-5f)))
            << what << ": " << v.x << ", " << v.y << ", " << v.z;
    }
}

} // namespace

// The arm of tests/engine/render/data: a strip 2 high and 0.5 wide, its lower half on the
// shoulder at the origin, its upper half on the elbow 1 above, the middle row on both.
TEST(SkinnedMeshRenderer, BoundsFollowTheBones) {
    rendertest::World world;
    LogCapture log;
    ASSERT_TRUE(world.runtime.loadSceneNow("Skinned"));
    auto& arm = *world.runtime.find("Brazo")->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(arm.skinned());
    expectBox(arm.bounds(), {-0.25f, 0, 0}, {0.25f, 2, 0}, "as bound");

    Transform& elbow = world.runtime.find("Codo")->transform();
    elbow.setLocalPosition({1, 1, 0});
    expectBox(arm.bounds(), {-0.25f, 0, 0}, {1.25f, 2, 0}, "the elbow moved 1 along X");
    expectHolds(arm, "the elbow moved");

    elbow.setLocalPosition({0, 1, 0});
    elbow.setLocalEulerAngles({0, 0, 90});
    // The upper half lies along -X from the elbow (a positive Z turn takes +Y toward -X).
    expectBox(arm.bounds(), {-1, 0, 0}, {0.25f, 1.25f, 0}, "the elbow bent a quarter");
    expectHolds(arm, "the elbow bent");

    world.runtime.find("Hombro")->transform().setPosition({0, 0, 3});
    expectBox(arm.bounds(), {-1, 0, 3}, {0.25f, 1.25f, 3}, "the shoulder carried the whole arm");

    // A bone that is gone holds its vertices where the renderer's transform puts the mesh.
    world.runtime.destroy(*world.runtime.find("Hombro"));
    world.runtime.frame(0.02f);
    expectBox(arm.bounds(), {-0.25f, 0, 0}, {0.25f, 2, 0}, "the bones gone");
    EXPECT_EQ(log.errors(), 1) << "the one-armed renderer's, at load";
}

TEST(SkinnedMeshRenderer, ABoneListThatDoesNotMatchItsMeshIsOneErrorAndDrawsRigid) {
    rendertest::World world;
    LogCapture log;
    ASSERT_TRUE(world.runtime.loadSceneNow("Skinned"));
    EXPECT_EQ(
        log.errors("The skinned mesh renderer of 'Manco' lists 1 bones for the 2 of its mesh 'Meshes/Arm'"),
        1);
    auto& manco = *world.runtime.find("Manco")->getComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(manco.skinned());
    world.runtime.find("Hombro")->transform().setPosition({0, 5, 0});
    expectBox(manco.bounds(), {4.75f, 0, 0}, {5.25f, 2, 0}, "the mesh as placed by the renderer");

    // A rigid mesh follows the root bone, as before skinning.
    auto& arm = *world.runtime.find("Brazo")->getComponent<SkinnedMeshRenderer>();
    arm.sharedMesh = world.runtime.resources().load<Mesh>("Meshes/Plate");
    EXPECT_FALSE(arm.skinned());
    expectBox(arm.bounds(), {0, 5, 0}, {1, 6, 0}, "a rigid mesh on the root bone");
    EXPECT_EQ(log.errors(), 1);
}

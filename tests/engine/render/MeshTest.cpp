/*
 * Checks meshes from three sides: the built-in primitives, OBJ files loaded through the resource
 * cache, and the skinning arithmetic. Primitives and loaded files go through one shared check of
 * list sizes, index range and winding, followed by checks of their own values. Broken OBJ files
 * must give null and a single error with the file name. The skinning test needs no world: it
 * builds a three-vertex mesh by hand and compares the results with positions worked out on paper.
 */
#include "RenderWorld.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every index in range, and every triangle wound so that cross(b - a, c - a) agrees with
// the normals of its corners: front faces clockwise, seen from the front.
void expectWellFormed(const Mesh& mesh, const std::string& label) {
    // An ASSERT leaves only this function, and the calling test goes on. Sizes come first because
    // the loops below use one index for vertices and normals.
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << label;
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size()) << label;
    ASSERT_FALSE(mesh.indices.empty()) << label;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << label;
    // Must run before the triangle loop, which uses these indices without checking them again.
    for (std::uint32_t i : mesh.indices)
        ASSERT_LT(i, mesh.vertices.size()) << label;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vector3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
                c = mesh.vertices[mesh.indices[t + 2]];
        // For a = (0, 0, 0), b = (0, 1, 0), c = (1, 1, 0) the cross product is (0, 0, -1). With
        // corner normals of (0, 0, -1) the dot product below is 3, so the triangle passes;
        // swapping b and c would give -3.
        Vector3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area; close to 0 its direction is
        // mostly rounding error and says nothing about winding.
        if (glm::length(face) < 1e-7f) continue; // a pole's sliver
        // On curved shapes the corner normals differ, so their sum stands for the whole triangle.
        // Only the sign of the dot product counts, so nothing is normalized.
        Vector3 normals = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                          mesh.normals[mesh.indices[t + 2]];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << label << ": triangle " << t / 3 << " faces inward";
    }
}

} // namespace

TEST(Mesh, PrimitivesHaveTheOriginalSizesAndFaceOutward) {
    struct Case {
        PrimitiveType type;
        const char* name;
        Vector3 size;
    };
    // Flat shapes have size 0 on the axis they face: Y for the plane, Z for the quad.
    const Case cases[] = {
        {PrimitiveType::Cube, "Cube", {1, 1, 1}},       {PrimitiveType::Plane, "Plane", {10, 0, 10}},
        {PrimitiveType::Quad, "Quad", {1, 1, 0}},       {PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
        {PrimitiveType::Capsule, "Capsule", {1, 2, 1}}, {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Mesh> mesh = Mesh::primitive(c.type);
        expectWellFormed(*mesh, c.name);
        Bounds b = mesh->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.size()[axis], c.size[axis], 1e-5f) << c.name << " axis " << axis;
            // Centred on the origin, so the capsule, 2 high, reaches from -1 to 1 in Y.
            EXPECT_NEAR(b.center[axis], 0.0f, 1e-5f) << c.name << " axis " << axis;
        }
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-5f) << c.name;
        }
    }
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Quad)->normals[0], -math::kForward)
        << "the quad faces a camera looking along +Z";
    EXPECT_EQ(Mesh::primitive(PrimitiveType::Plane)->normals[0], math::kUp);
}

TEST(Mesh, ResourcePathsGivePrimitivesAndObjFiles) {
    rendertest::World world;
    LogCapture log;
    ResourceCache& cache = world.runtime.resources();

    auto cube = cache.load<Mesh>("Primitives/Cube");
    ASSERT_TRUE(cube);
    // Six faces with four corners each: a cube corner is stored once per face, because each face
    // needs its own normal. Two triangles per face make the 36 indices.
    EXPECT_EQ(cube->vertices.size(), 24u);
    EXPECT_EQ(cube->indices.size(), 36u);

    // A right-handed quad facing +Z comes in mirrored in X, still facing +Z, wound for our space.
    auto quad = cache.load<Mesh>("Meshes/Quad");
    ASSERT_TRUE(quad);
    // Mirroring X reverses the turn of every triangle, so the loader has to swap the winding as
    // well; without that the cross products would oppose the normals and this check would fail.
    expectWellFormed(*quad, "Quad.obj");
    // Corners used by both triangles are stored once: 4 vertices, not 6.
    EXPECT_EQ(quad->vertices.size(), 4u);
    EXPECT_EQ(quad->indices.size(), 6u);
    EXPECT_EQ(quad->vertices[1], Vector3(-1, 0, 0));
    EXPECT_EQ(quad->normals[1], Vector3(0, 0, 1));
    EXPECT_EQ(quad->uvs[2], Vector2(1, 1));

    // Negative indices count back; without normals they are computed from the faces.
    auto relative = cache.load<Mesh>("Meshes/Relative");
    ASSERT_TRUE(relative);
    // The computed normals are tested here too: they must agree with the winding and there must be
    // one per vertex.
    expectWellFormed(*relative, "Relative.obj");
    EXPECT_EQ(relative->vertices[2], Vector3(0, 1, 0));
    EXPECT_EQ(log.errors(), 0);
}

TEST(Mesh, BadObjFilesAreOneErrorNamingTheFile) {
    struct Case {
        const char* path;
        const char* message;
    };
    // The number after the file name is the line in the OBJ file. A file without faces has no
    // single line to blame, so its message has none.
    const Case cases[] = {
        {"Meshes/Missing", "Meshes/Missing.obj"},
        {"Meshes/OutOfRange", "OutOfRange.obj:3: index 3 out of range"},
        {"Meshes/BadNumber", "BadNumber.obj:1: expected a number"},
        {"Meshes/NoFaces", "NoFaces.obj: no faces"},
        {"Meshes/BadCorner", "BadCorner.obj:4: bad index 'x'"},
    };
    // One world serves all cases, as each loads a different path; the LogCapture is new for each,
    // so its count starts at 0.
    rendertest::World world;
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(world.runtime.resources().load<Mesh>(c.path), nullptr) << c.path;
        // The second load must return null without a second error.
        EXPECT_EQ(world.runtime.resources().load<Mesh>(c.path), nullptr) << c.path;
        EXPECT_EQ(log.errors(), 1) << c.path;
        EXPECT_EQ(log.errors(c.message), 1) << c.path << " should say " << c.message;
    }
}

TEST(Mesh, SkinningMovesEachVertexByItsBonesWeights) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    mesh.boneWeights.resize(3);
    mesh.boneWeights[0].weights = {1, 0, 0, 0};
    // Slot n of bones goes with slot n of weights, and slots of weight 0 add nothing: this vertex
    // is a quarter on bone 0 and three quarters on bone 1.
    mesh.boneWeights[1].bones = {0, 1, 0, 0};
    mesh.boneWeights[1].weights = {0.25f, 0.75f, 0, 0};
    mesh.boneWeights[2].bones = {1, 0, 0, 0};
    mesh.boneWeights[2].weights = {1, 0, 0, 0};
    // A bind pose takes mesh space to the bone's own space. The second moves the joint at (0, 1,
    // 0) to the origin, so that the bone turns its vertices about the joint and not about the
    // mesh's origin.
    mesh.bindposes = {Matrix4(1.0f), glm::translate(Matrix4(1.0f), Vector3(0, -1, 0))};
    // The first bone stays; the second, at (0, 1, 0) when bound, is turned a quarter about Z
    // and moved 2 along X.
    const Matrix4 moved = glm::translate(Matrix4(1.0f), Vector3(2, 1, 0)) *
                          glm::rotate(Matrix4(1.0f), glm::radians(90.0f), Vector3(0, 0, 1));
    // Applied from right to left: first into the bone's space, then out to where the bone is now.
    // The first bone has not moved, so its matrix is the identity.
    const std::vector<Matrix4> bones{Matrix4(1.0f), moved * mesh.bindposes[1]};

    std::vector<Vector3> skinned;
    mesh.skinVertices(bones, skinned);
    ASSERT_EQ(skinned.size(), 3u);
    EXPECT_NEAR(glm::distance(skinned[0], Vector3(0, 0, 0)), 0.0f, 1e-5f) << "the first bone's alone";
    // Bone 0 leaves the vertex at (0, 1, 0) and bone 1 takes it to (2, 1, 0); 0.25 of the first
    // plus 0.75 of the second is (1.5, 1, 0).
    EXPECT_NEAR(glm::distance(skinned[1], Vector3(1.5f, 1, 0)), 0.0f, 1e-5f)
        << "a quarter of where it stays and three quarters of the turned bone's joint";
    // (0, 2, 0) becomes (0, 1, 0) in the bone's space, the quarter turn makes it (-1, 0, 0), and
    // the move by (2, 1, 0) ends at (1, 1, 0).
    EXPECT_NEAR(glm::distance(skinned[2], Vector3(1, 1, 0)), 0.0f, 1e-5f) << "turned about the joint";

    std::vector<Vector3> normals;
    // Directions turn with the bones but ignore their translation, or the move along X would show
    // up in the results.
    mesh.skinDirections(bones, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, normals);
    EXPECT_NEAR(glm::distance(normals[0], Vector3(1, 0, 0)), 0.0f, 1e-5f);
    // The blend of (1, 0, 0) and the turned (0, 1, 0) is (0.25, 0.75, 0), only about 0.79 long, so
    // it has to be normalized afterwards.
    EXPECT_NEAR(glm::distance(normals[1], math::normalized(Vector3(0.25f, 0.75f, 0))), 0.0f, 1e-5f)
        << "blended, of unit length";
    EXPECT_NEAR(glm::distance(normals[2], Vector3(0, 1, 0)), 0.0f, 1e-5f);
}

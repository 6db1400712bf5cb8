// Meshes split for lighting at their vertices: short edges, the same surface, the same facing.
#include "app/window/LightingMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace engine;

struct Triangles {
    double area = 0.0;
    float longest = 0.0f;
    int facing = 0; // 1 or -1: every triangle winds the same way about its normals; 0: not
};

Triangles measure(const Mesh& mesh) {
    Triangles t;
    int along = 0, against = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                      &c = mesh.vertices[mesh.indices[i + 2]];
        Vector3 cross = glm::cross(b - a, c - a);
        t.area += 0.5 * double(glm::length(cross));
        t.longest = std::max({t.longest, glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
        float side = glm::dot(cross, mesh.normals[mesh.indices[i]]);
        along += side > 0.0f;
        against += side < 0.0f;
    }
    t.facing = against == 0 ? 1 : along == 0 ? -1 : 0;
    return t;
}

Mesh scaledCube(const Vector3& size) {
    Mesh mesh = *Mesh::primitive(PrimitiveType::Cube);
    for (Vector3& v : mesh.vertices)
        v *= size;
    return mesh;
}

// A lone triangle, long and thin: no neighbour makes a parallelogram with it.
Mesh sliver() {
    Mesh mesh;
    mesh.vertices = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.1f}, {7.0f, 0.0f, 0.0f}};
    mesh.normals.assign(3, Vector3(0.0f, 1.0f, 0.0f));
    mesh.uvs.assign(3, Vector2(0.0f));
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(LightingMesh, EdgesComeOutShortOverTheSameSurfaceFacingTheSameWay) {
    struct Case {
        std::string what;
        Mesh mesh;
        std::size_t mostTriangles; // a box's faces become grids, not slivers
    };
    const Case cases[] = {
        {"a floor slab", scaledCube({6.0f, 0.1f, 4.0f}), 2 * (12 * 8 * 2 + 12 * 1 * 2 + 8 * 1 * 2)},
        {"a wall", scaledCube({0.1f, 2.9f, 5.3f}), 2 * (6 * 11 * 2 + 6 * 1 * 2 + 11 * 1 * 2)},
        {"a small box", scaledCube({0.3f, 0.3f, 0.3f}), 12},
        {"a thin triangle", sliver(), 100},
    };
    for (const Case& c : cases) {
        Mesh split = app::splitForLighting(c.mesh, 0.5f);
        Triangles before = measure(c.mesh), after = measure(split);
        EXPECT_LE(after.longest, 0.5f * std::sqrt(2.0f) + 1e-4f) << c.what; // a grid cell's diagonal
        EXPECT_NEAR(after.area, before.area, 1e-3 * before.area) << c.what;
        EXPECT_NE(before.facing, 0) << c.what;
        EXPECT_EQ(after.facing, before.facing) << c.what;
        EXPECT_LE(split.indices.size() / 3, c.mostTriangles) << c.what;
        EXPECT_EQ(split.normals.size(), split.vertices.size()) << c.what;
        EXPECT_EQ(split.uvs.size(), split.vertices.size()) << c.what;
    }
}

// Positions that are not numbers, or too far apart to split to the spacing, end the splitting.
TEST(LightingMesh, BadPositionsEndWithABoundedMesh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float far : {nan, std::numeric_limits<float>::infinity(), 1e30f}) {
        Mesh mesh = scaledCube({far, 1.0f, 1.0f});
        mesh.vertices.front().z = far;
        Mesh tri = sliver();
        tri.vertices[2].x = far;
        for (const Mesh* m : {&mesh, &tri}) {
            Mesh split = app::splitForLighting(*m, 0.5f);
            EXPECT_LT(split.vertices.size(), std::size_t(1) << 20) << far;
        }
    }
}

} // namespace

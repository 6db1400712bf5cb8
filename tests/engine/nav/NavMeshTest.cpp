/*
 * Checks path queries and nearest-point queries on the baked two-floor building, without agents or
 * obstacles. Paths are judged by their corners: the helpers measure the length and look for a
 * place the route must touch. Nearest points are judged from a table of positions and radii, with
 * tolerances that allow for the mesh ending short of walls and edges.
 */
#include "NavTestWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using namespace navtest;

namespace {

// Sums the straight legs between corners; a path of fewer than two corners has length 0.
float pathLength(const NavMeshPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += math::distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

// Walks each leg in steps of a twentieth of its length and compares x and z alone, so height does
// not count. On an 8 m leg the samples lie 0.4 m apart; `within` has to be large enough for that
// spacing, or a leg could step over the point.
bool passesNear(const NavMeshPath& path, const Vector3& point, float within) {
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        Vector3 a = path.corners[i - 1], b = path.corners[i];
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            Vector3 p = math::lerp(a, b, t);
            if (std::abs(p.x - point.x) < within && std::abs(p.z - point.z) < within) return true;
        }
    }
    return false;
}

} // namespace

TEST(NavMesh, PathClimbsTheStairsToTheUpperFloor) {
    World world;
    world.bakeBuilding();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kUpstairs, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().y, 0.0f, 0.15f);
    EXPECT_NEAR(path.corners.back().x, kUpstairs.x, 0.05f);
    EXPECT_NEAR(path.corners.back().y, kUpstairs.y, 0.15f);
    // The only way up is the stairs: the path reaches their foot at x 4 and their top at x 0.
    EXPECT_TRUE(passesNear(path, {4.0f, 0.0f, 4.0f}, 0.8f));
    EXPECT_TRUE(passesNear(path, {0.0f, 3.0f, 4.0f}, 0.8f));
    // The straight line is sqrt(100 + 9 + 1) = 10.5 m. By the stairs it is roughly 6 m to their
    // foot, 5 m up and 8 m across the upper floor, well past the 13.5 m asked for.
    EXPECT_GT(pathLength(path), math::distance(kRoomB, kUpstairs) + 3.0f);
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinTheRadius) {
    World world;
    world.bakeBuilding();
    struct Case {
        const char* what;
        Vector3 point;
        float radius;
        bool found;
        Vector3 expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a metre above the floor, radius 2", {2.0f, 1.0f, -3.0f}, 2.0f, true, {2.0f, 0.0f, -3.0f}},
        {"a metre above the floor, radius 0.9", {2.0f, 1.0f, -3.0f}, 0.9f, false, {}},
        {"on the floor, radius 0.3", {2.0f, 0.0f, -3.0f}, 0.3f, true, {2.0f, 0.0f, -3.0f}},
        {"under the upper floor, nearer the ground", {-8.0f, 1.2f, 0.0f}, 2.0f, true, {-8.0f, 0.0f, 0.0f}},
        {"over the upper floor", {-8.0f, 3.5f, 0.0f}, 2.0f, true, {-8.0f, 3.0f, 0.0f}},
        {"beside the building, radius 3", {12.0f, 0.0f, 0.0f}, 3.0f, true, {9.7f, 0.0f, 0.0f}},
        {"beside the building, radius 1", {12.0f, 0.0f, 0.0f}, 1.0f, false, {}},
        {"inside the wall", {-5.0f, 1.0f, -3.0f}, 2.0f, true, {-5.0f, 0.0f, -3.0f}},
        {"negative radius", {2.0f, 0.0f, -3.0f}, -1.0f, false, {}},
        {"infinite radius, from far below", {2.0f, -50.0f, -3.0f}, inf, true, {2.0f, 0.0f, -3.0f}},
        {"not a point", {std::nanf(""), 0.0f, 0.0f}, 2.0f, false, {}},
    };
    // Three rows show the arithmetic. From y 1.2 the ground is 1.2 m away and the upper floor 1.8
    // m, both within radius 2, so the nearer must win. From x 12 the mesh edge is at 10 - 0.3 =
    // 9.7, a distance of 2.3: inside radius 3, outside radius 1. Inside the wall the mesh starts
    // 0.1 + 0.3 = 0.4 m to either side, which the x tolerance of 0.45 covers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        // Preset to the wrong answer, so the check below passes only if the call writes the flag
        // on a miss as well as on a find.
        hit.hit = !c.found;
        EXPECT_EQ(NavMesh::samplePosition(c.point, hit, c.radius, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        // The mesh keeps the agent's radius off walls, so the nearest point is near, not on.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.45f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.05f);
        EXPECT_NEAR(hit.distance, math::distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.radius);
    }
}

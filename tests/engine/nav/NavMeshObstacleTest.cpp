/*
 * Closes and opens the doorways of the test building with NavMeshObstacle boxes and checks which
 * way paths and a walking agent then take from room B to room A. A change to an obstacle only
 * queues work: the tiles are rebuilt over later fixed steps, so tests call settle() before they
 * expect the new mesh. doorwayOf() turns a path into the doorway it uses, which is what most
 * checks compare. One test steps through the rebuild itself, to see the old tiles serve until the
 * new ones are in.
 */
#include "NavTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace navtest;

namespace {

// A door leaf in a doorway of the dividing wall, hanging a hand's width above the floor.
NavMeshObstacle& doorObstacle(World& world, const Vector3& doorway, float width) {
    // The wall runs along z, so the leaf is thin in x and its width lies along z. The obstacle
    // comes back enabled and so already carves; callers that want an open doorway must disable it.
    // The world owns it, so the reference must not outlive the world.
    GameObject& door = world.runtime.createObject("door");
    door.transform().setPosition(doorway);
    auto& obstacle = door.addComponent<NavMeshObstacle>();
    obstacle.setSize(Vector3(0.3f, 1.8f, width));
    return obstacle;
}

enum class Through { Near, Far, Neither };

// Finds the first ground-floor leg that meets the wall's line x = -5 and takes z where it does.
// From (-4, 0, 0) to (-8, 0, 4) the signs differ, the crossing lies a quarter of the way along,
// and z = 1 is below 2: the near doorway. A path with no such leg, such as one ending upstairs,
// gives Neither.
Through doorwayOf(const NavMeshPath& path) {
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        Vector3 a = path.corners[i - 1], b = path.corners[i];
        // Only ground-floor legs that cross the wall's line go through a doorway.
        if ((a.x + 5.0f) * (b.x + 5.0f) > 0.0f || a.y > 1.0f) continue;
        float z = math::lerp(a.z, b.z, (-5.0f - a.x) / (b.x - a.x));
        return z < 2.0f ? Through::Near : Through::Far;
    }
    return Through::Neither;
}

} // namespace

TEST(NavMeshObstacle, ClosingADoorwaySendsThePathRoundOrLeavesItPartial) {
    World world;
    world.bakeBuilding();
    NavMeshObstacle& nearDoor = doorObstacle(world, kNearDoorway, 2.2f);
    NavMeshObstacle& farDoor = doorObstacle(world, kFarDoorway, 1.8f);
    nearDoor.setEnabled(false);
    farDoor.setEnabled(false);

    struct Case {
        bool nearClosed, farClosed;
        NavMeshPathStatus status;
        Through through;
    };
    // The cases share one world and run in order, each starting from the doors the last one left.
    // The final case repeats the first to show that lifting both carves gives the old way back.
    const Case cases[] = {
        {false, false, NavMeshPathStatus::PathComplete, Through::Near},
        {true, false, NavMeshPathStatus::PathComplete, Through::Far},
        {false, true, NavMeshPathStatus::PathComplete, Through::Near},
        {true, true, NavMeshPathStatus::PathPartial, Through::Neither},
        {false, false, NavMeshPathStatus::PathComplete, Through::Near},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "near closed " << c.nearClosed << ", far closed " << c.farClosed);
        nearDoor.setEnabled(c.nearClosed);
        farDoor.setEnabled(c.farClosed);
        world.settle();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(doorwayOf(path), c.through);
        if (c.status == NavMeshPathStatus::PathPartial) {
            // The reachable point nearest room A is on the upper floor right above it.
            EXPECT_NEAR(path.corners.back().y, kUpstairs.y, 0.15f);
            EXPECT_NEAR(path.corners.back().x, kRoomA.x, 0.1f);
        }
    }

    // Carving off keeps the component enabled but lifts the box.
    nearDoor.setEnabled(true);
    // The far door is still open from the last case, so a box left in the near doorway would show
    // as a path through the far one.
    nearDoor.setCarving(false);
    world.settle();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
    EXPECT_EQ(doorwayOf(path), Through::Near);
}

// A leaf an eighth as wide as the doorway leaves it open; scaled eight times, it closes it.
TEST(NavMeshObstacle, ItsBoxIsItsSizeTimesItsScale) {
    // The size along z is 0.25 for both: scaled by 1 it stays 0.25, by 8 it becomes 2.
    const std::pair<float, Through> cases[] = {{1.0f, Through::Near}, {8.0f, Through::Far}};
    for (const auto& [scale, through] : cases) {
        SCOPED_TRACE(testing::Message() << "scaled " << scale);
        World world;
        world.bakeBuilding();
        GameObject& door = world.runtime.createObject("door");
        door.transform().setPosition(kNearDoorway);
        door.transform().setLocalScale({1, 1, scale});
        door.addComponent<NavMeshObstacle>().setSize(Vector3(0.3f, 1.8f, 0.25f));
        world.settle();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
        EXPECT_EQ(doorwayOf(path), through);
    }
}

TEST(NavMeshObstacle, AnAgentOnItsWayReplansWhenTheDoorwayCloses) {
    World world;
    world.bakeBuilding();
    NavMeshObstacle& nearDoor = doorObstacle(world, kNearDoorway, 2.2f);
    nearDoor.setEnabled(false);
    GameObject& walker = world.runtime.createObject("walker");
    walker.transform().setPosition({-2.0f, 0.0f, 0.0f});
    auto& agent = walker.addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.setDestination(kRoomA));
    // Measured before the door closes and before any step, so a later distance more than 2 longer
    // can't come from walking, which only shortens it.
    float direct = agent.remainingDistance();
    world.runtime.frame(1.0f / 60.0f);

    nearDoor.setEnabled(true);
    world.settle();
    EXPECT_GT(agent.remainingDistance(), direct + 2.0f) << "the way round by the far doorway is longer";
    float maxZ = 0.0f;
    ASSERT_TRUE(world.runUntil(
        [&] {
            // The end point is the same by either doorway, so the furthest z on the way is kept to
            // tell which one he took.
            maxZ = std::max(maxZ, walker.transform().position().z);
            return agent.remainingDistance() <= agent.stoppingDistance;
        },
        20.0f));
    EXPECT_GT(maxZ, 3.0f) << "it went through the far doorway";
    EXPECT_NEAR(walker.transform().position().x, kRoomA.x, 0.1f);
}

// The killer meanwhile: until the last tile is in, he walks the way he planned on the old
// tiles, up to where a new tile cuts it, and plans again a step after the last tile. Each
// tile's rebuild is itself spread over several fixed steps, and comes in whole at its last.
TEST(NavMeshObstacle, ACarveComesInATileAtATimeOverFixedStepsWhileTheOldTilesServe) {
    World world;
    world.bakeBuilding();
    NavMeshObstacle& nearDoor = doorObstacle(world, kNearDoorway, 2.2f);
    // One carve and one lift are settled first, so that no earlier change is pending and the
    // versions read below move only for the carve under test.
    world.settle();
    nearDoor.setEnabled(false);
    world.settle();
    GameObject& walker = world.runtime.createObject("walker");
    walker.transform().setPosition({-2.0f, 0.0f, 0.0f});
    auto& agent = walker.addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.setDestination(kRoomA));
    float direct = agent.remainingDistance();

    unsigned before = world.navigation().meshVersion();
    nearDoor.setEnabled(true);
    EXPECT_TRUE(world.navigation().rebuilding());
    EXPECT_EQ(world.navigation().meshVersion(), before) << "carving only queues the change";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
    EXPECT_EQ(doorwayOf(path), Through::Near) << "the old tiles still lead through the doorway";
    world.runtime.frame(0.0f); // no fixed step: nothing comes in
    EXPECT_EQ(world.navigation().meshVersion(), before);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), direct) << "he keeps the path he had";

    unsigned paths = world.navigation().pathsVersion();
    int steps = 0, changes = 0;
    bool waited = false;
    for (; world.navigation().rebuilding(); ++steps) {
        unsigned version = world.navigation().meshVersion();
        // A frame exactly one fixed step long, so the growth in the version is that of a single
        // step.
        world.runtime.frame(world.runtime.clock().fixedDeltaTime);
        // Held once seen: a pending plan together with a path still in use is a passing state,
        // gone by the end of the loop.
        waited = waited || (agent.pathPending() && agent.hasPath());
        unsigned grown = world.navigation().meshVersion() - version;
        EXPECT_LE(grown, 1u) << "at most one tile comes in a step";
        changes += int(grown);
    }
    EXPECT_TRUE(waited) << "a new tile cut his path: he walked what was left, waiting for the plan";
    EXPECT_FALSE(agent.pathPending());
    EXPECT_GT(changes, 2) << "the carve touches several tiles, then the paths are planned again";
    // The last change is the one for planning the paths again, not a tile, hence the minus one.
    // Five changes would mean four tiles and at least 16 steps.
    EXPECT_GE(steps, 4 * (changes - 1)) << "each tile takes several fixed steps";
    EXPECT_EQ(world.navigation().meshVersion(), before + unsigned(changes));
    EXPECT_EQ(world.navigation().pathsVersion(), paths + 1) << "paths are planned again once";
    ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
    EXPECT_EQ(doorwayOf(path), Through::Far);
    EXPECT_GT(agent.remainingDistance(), direct + 2.0f) << "he planned again on the new tiles";
}

// More changes in one frame than Detour queues: none is lost.
TEST(NavMeshObstacle, ManyChangesInOneFrameAllLand) {
    World world;
    world.bakeBuilding();
    NavMeshObstacle& nearDoor = doorObstacle(world, kNearDoorway, 2.2f);
    world.settle();
    LogCapture log;
    // The last index, 100, is even, so the door ends enabled and its carve must be in the mesh.
    for (int i = 0; i < 101; ++i)
        nearDoor.setEnabled(i % 2 == 0);
    world.settle();
    EXPECT_EQ(log.errors(), 0);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
    EXPECT_EQ(doorwayOf(path), Through::Far) << "the last change, a carve, holds";
    // Lifting the one box must open the doorway again; a carve left over from the earlier toggles
    // would keep it shut and send the path to the far one.
    nearDoor.setEnabled(false);
    world.settle();
    ASSERT_TRUE(NavMesh::calculatePath(kRoomB, kRoomA, NavMesh::AllAreas, path));
    EXPECT_EQ(doorwayOf(path), Through::Near);
}

/*
 * Drives one NavMeshAgent over the baked test building and checks what it reports against where
 * its object's transform really goes. Tests build a fresh AgentWorld, give an order with
 * setDestination or warp, let simulated time pass through runUntil, then read the remaining
 * distance, velocity and position. Orders are answered at once, so some checks follow them with no
 * frame between, while walking, braking and turning need frames. The last test changes the mesh
 * under a planned path instead of the agent.
 */
#include "NavTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using namespace navtest;

namespace {

// The order of the members matters: the World base is built first, then object, whose initialiser
// spawn() bakes the mesh before it creates the enemy, and last agent, a component added to that
// object. Swapping the two members would use object before it is bound.
struct AgentWorld : World {
    AgentWorld() : World("agent") {}
    GameObject& object = spawn();
    NavMeshAgent& agent = object.addComponent<NavMeshAgent>();
    Vector3 position() const { return object.transform().position(); }

private:
    GameObject& spawn() {
        bakeBuilding();
        GameObject& enemy = runtime.createObject("enemy");
        enemy.transform().setPosition(kRoomB);
        return enemy;
    }
};

float pathLength(const NavMeshPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += math::distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

} // namespace

TEST(NavMeshAgent, RemainingDistanceIsThePathLengthRightAfterSetDestination) {
    AgentWorld w;
    EXPECT_EQ(w.agent.remainingDistance(), 0.0f) << "no destination yet";
    EXPECT_FALSE(w.agent.hasPath());
    ASSERT_TRUE(w.agent.setDestination(kUpstairs));
    EXPECT_FALSE(w.agent.pathPending());
    EXPECT_TRUE(w.agent.hasPath());
    NavMeshPath path;
    // A separate query from the same spot gives the length to compare with: no frame has run, so
    // the agent still stands where it planned from.
    ASSERT_TRUE(NavMesh::calculatePath(w.position(), kUpstairs, NavMesh::AllAreas, path));
    EXPECT_NEAR(w.agent.remainingDistance(), pathLength(path), 0.05f);
    EXPECT_EQ(w.agent.destination(), kUpstairs);

    // Near a goal within the stopping distance it counts as arrived at once.
    w.agent.stoppingDistance = 1.0f;
    // The goal is 0.5 away and the stopping distance 1, so the distance left is within the limit
    // before the agent takes a step.
    ASSERT_TRUE(w.agent.setDestination(w.position() + Vector3(0.5f, 0.0f, 0.0f)));
    EXPECT_LE(w.agent.remainingDistance(), w.agent.stoppingDistance);
    EXPECT_FALSE(w.agent.pathPending());
}

TEST(NavMeshAgent, WalksUpTheStairsAndStopsWithinItsStoppingDistance) {
    AgentWorld w;
    w.agent.stoppingDistance = 0.8f;
    ASSERT_TRUE(w.agent.setDestination(kUpstairs));
    float topSpeed = 0.0f;
    ASSERT_TRUE(w.runUntil(
        [&] {
            topSpeed = std::max(topSpeed, glm::length(w.agent.velocity()));
            return w.agent.remainingDistance() <= w.agent.stoppingDistance;
        },
        30.0f))
        << "remaining " << w.agent.remainingDistance();
    EXPECT_NEAR(topSpeed, w.agent.speed, 0.05f);
    // A predicate that is never true lets the whole second pass, here for the agent to brake.
    w.runUntil([] { return false; }, 1.0f);
    EXPECT_LT(glm::length(w.agent.velocity()), 1e-3f) << "it comes to rest";
    float gap = math::distance(w.position(), kUpstairs);
    EXPECT_LE(gap, w.agent.stoppingDistance + 0.1f);
    // With a stopping distance of 0.8 the straight gap must lie above 0.7 and at most 0.9, so
    // running on to the goal fails as well as stopping early.
    EXPECT_GT(gap, w.agent.stoppingDistance - 0.1f) << "it stops at the stopping distance, not at the goal";
    EXPECT_NEAR(w.position().y, kUpstairs.y, 0.15f);
    EXPECT_TRUE(w.agent.hasPath());
    EXPECT_GT(w.object.transform().eulerAngles().y, 180.0f) << "it turned to face its way, towards -x";
}

TEST(NavMeshAgent, IsStoppedHaltsTheAgentAndKeepsItsDestination) {
    AgentWorld w;
    ASSERT_TRUE(w.agent.setDestination(kRoomA));
    w.runUntil([] { return false; }, 1.0f);
    w.agent.isStopped = true;
    w.runUntil([] { return false; }, 1.0f);
    // The second before this is for braking; from here on the agent must hold still, so its
    // position is compared exactly after one more second.
    Vector3 halted = w.position();
    float remaining = w.agent.remainingDistance();
    w.runUntil([] { return false; }, 1.0f);
    EXPECT_EQ(w.position(), halted);
    EXPECT_EQ(w.agent.velocity(), Vector3(0.0f));
    EXPECT_EQ(w.agent.destination(), kRoomA);
    EXPECT_TRUE(w.agent.hasPath());
    EXPECT_NEAR(w.agent.remainingDistance(), remaining, 1e-4f);

    w.agent.isStopped = false;
    // No new setDestination is given after the flag is cleared, so arriving shows that the old
    // order was kept.
    EXPECT_TRUE(w.runUntil([&] { return w.agent.remainingDistance() <= w.agent.stoppingDistance; }, 20.0f));
    EXPECT_NEAR(math::distance(w.position(), kRoomA), 0.0f, 0.1f);
}

TEST(NavMeshAgent, WarpPlacesTheAgentAndDropsItsPath) {
    AgentWorld w;
    ASSERT_TRUE(w.agent.setDestination(kRoomA));
    ASSERT_TRUE(w.agent.warp(kUpstairs + Vector3(0.0f, 0.5f, 0.0f)));
    EXPECT_NEAR(math::distance(w.position(), kUpstairs), 0.0f, 0.1f) << "snapped onto the upper floor";
    EXPECT_FALSE(w.agent.hasPath());
    EXPECT_EQ(w.agent.remainingDistance(), 0.0f);

    Vector3 before = w.position();
    EXPECT_FALSE(w.agent.warp({40.0f, 0.0f, 40.0f})) << "nowhere near the mesh";
    EXPECT_EQ(w.position(), before);
    EXPECT_TRUE(w.agent.isOnNavMesh());
}

TEST(NavMeshAgent, ADisabledAgentRefusesOrdersAndIsPlacedAgainWhenEnabled) {
    AgentWorld w;
    ASSERT_TRUE(w.agent.setDestination(kRoomA));
    w.agent.setEnabled(false);
    EXPECT_FALSE(w.agent.isOnNavMesh());
    EXPECT_FALSE(w.agent.hasPath());
    {
        // The capture covers this block alone: the two refused orders must log two errors that
        // name the object.
        LogCapture log;
        EXPECT_FALSE(w.agent.setDestination(kUpstairs));
        EXPECT_FALSE(w.agent.warp(kUpstairs));
        EXPECT_EQ(log.errors("enemy"), 2);
    }
    // Lifted 0.3 so that the return to the mesh shows in y, and moved 1 along z, which enabling
    // must keep.
    Vector3 moved = kRoomA + Vector3(0.0f, 0.3f, 1.0f);
    w.object.transform().setPosition(moved);
    w.runUntil([] { return false; }, 0.5f);
    EXPECT_EQ(w.position(), moved) << "a disabled agent leaves its transform alone";

    w.agent.setEnabled(true);
    EXPECT_TRUE(w.agent.isOnNavMesh());
    EXPECT_NEAR(w.position().y, 0.0f, 0.1f) << "enabling puts it on the mesh under its transform";
    EXPECT_NEAR(w.position().z, moved.z, 1e-4f);
}

TEST(NavMeshAgent, WithoutUpdatePositionOnlyTheSimulationMoves) {
    AgentWorld w;
    Vector3 start = w.position();
    w.agent.updatePosition = false;
    w.agent.updateRotation = false;
    ASSERT_TRUE(w.agent.setDestination(kRoomA));
    w.runUntil([] { return false; }, 1.0f);
    // The speed shows that the simulated agent is walking, so the unmoved transform below is not
    // just that of an agent at rest.
    EXPECT_GT(glm::length(w.agent.velocity()), 1.0f);
    EXPECT_EQ(w.position(), start);
    EXPECT_EQ(w.object.transform().rotation(), Quaternion::identity());
}

TEST(NavMeshAgent, RemainingDistanceIsInfiniteWhileThereIsNoPath) {
    struct Case {
        const char* name;
        Vector3 obstacle, size;
    } cases[] = {
        // Room A carved away whole: its nearest point is out of reach of the query.
        {"the destination is cut off the mesh", {-7.5f, 1.0f, 0.0f}, {5.6f, 2.0f, 10.6f}},
        {"the ground under the agent is cut away", kRoomB + Vector3(0, 1, 0), {4.0f, 2.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        AgentWorld w;
        ASSERT_TRUE(w.agent.setDestination(kRoomA)) << c.name;
        // Finite before the block exists, so the infinity at the end comes from the carve.
        ASSERT_TRUE(std::isfinite(w.agent.remainingDistance())) << c.name;
        GameObject& block = w.runtime.createObject("block");
        block.transform().setPosition(c.obstacle);
        block.addComponent<NavMeshObstacle>().setSize(c.size);
        w.settle();
        w.runtime.frame(1.0f / 60.0f);
        EXPECT_FALSE(w.agent.hasPath()) << c.name;
        EXPECT_EQ(w.agent.remainingDistance(), std::numeric_limits<float>::infinity()) << c.name;
    }
}

// The killer's path search in the house gives Detour's own polygons and status: between
// thousands of random points, with its doors carved, out of nodes, and towards places out of reach.
#include "tests/engine/nav/NavSearchCompare.h"
#include "tests/support/SceneWorld.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/NavigationSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace navtest;

TEST(HouseNavSearch, GivesDetoursPathsWithTheDoorsOpenOrShutAndWhenNodesRunOut) {
    scenestest::Game game("house-navsearch");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    NavigationSystem& navigation = game.runtime.system<NavigationSystem>();
    NavWorld& world = *navigation.world();
    const dtNavMesh& mesh = *world.query().getAttachedNavMesh();
    const dtQueryFilter filter = NavWorld::filter(NavMesh::AllAreas);

    SearchTally loaded = expectSameSearches(world.search(), world.query(), filter, 3000, kNavMaxPathPolys, 1);
    EXPECT_EQ(loaded.complete, 3000) << "every room is reached";
    {
        SCOPED_TRACE("a budget of 64 nodes");
        DetourQuery detour(mesh, 64);
        NavSearch ours(*detour.query, 64);
        EXPECT_GT(expectSameSearches(ours, *detour.query, filter, 1000, kNavMaxPathPolys, 2).outOfNodes, 100);
    }

    // Every door's leaf carved where it stands when open, shut or not, which cuts rooms off;
    // checked after each tile is put in.
    std::vector<NavMeshObstacle*> doors = game.runtime.findObjectsOfType<NavMeshObstacle>(true);
    ASSERT_GT(doors.size(), 5u);
    for (NavMeshObstacle* door : doors) {
        door->setEnabled(true);
    }
    ASSERT_TRUE(world.rebuilding());
    for (unsigned seed = 10; world.rebuilding(); ++seed) {
        if (world.rebuildStep())
            expectSameSearches(world.search(), world.query(), filter, 50, kNavMaxPathPolys, seed);
    }
    SearchTally carved = expectSameSearches(world.search(), world.query(), filter, 3000, kNavMaxPathPolys, 3);
    EXPECT_GT(carved.complete, 100);
    EXPECT_GT(carved.partial, 1000) << "goals out of reach";
}

TEST(HouseNavSearch, GivesDetoursPathsOnTheMeshReadFromTheCache) {
    scenestest::Game game("house-navsearch-cache");
    NavigationSystem& navigation = game.runtime.system<NavigationSystem>();
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    ASSERT_TRUE(navigation.world());
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    NavWorld& world = *navigation.world();
    ASSERT_TRUE(navigation.loadedFromCache());
    const dtQueryFilter filter = NavWorld::filter(NavMesh::AllAreas);
    EXPECT_EQ(expectSameSearches(world.search(), world.query(), filter, 1000, kNavMaxPathPolys, 4).complete,
              1000);
}

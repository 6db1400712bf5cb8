/*
 * Holds NavSearch to Detour's own results on three kinds of mesh: a hand-made grid full of equal
 * costs, the baked building, and the building while its tiles are being replaced. Each test hands
 * a NavSearch and a Detour query over the same mesh to expectSameSearches, which fails at the
 * first pair that differs. In the first two tests both sides get the same node budget, as they
 * could not be expected to run out at the same point otherwise.
 */
#include "NavSearchCompare.h"
#include "NavTestWorld.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using namespace navtest;

namespace {

// Boxes filling the two doorways of the wall between the rooms.
const Vector3 kDoorways[][2] = {
    {{-5.0f, 1.4f, 0.0f}, {0.2f, 1.4f, 1.0f}},
    {{-5.0f, 1.4f, 3.8f}, {0.2f, 1.4f, 0.8f}},
};

// Two tiles side by side, each of 4 x 4 unit squares, one square left out of the first: on
// such a grid many routes cost exactly the same, and only the same order of the open list
// and the same comparisons break their ties alike.
constexpr int kGrid = 4;
// Square x 1, z 1, as 1 * 4 + 1 is 5. It lies inside the tile, so routes can pass it on either
// side.
constexpr int kHole = 5;

// A row has one more vertex than squares: (2, 3) is 3 * 5 + 2 = 17.
unsigned short gridVertex(int x, int z) {
    return (unsigned short)(z * (kGrid + 1) + x);
}

// A square's neighbour across each edge: the square there, a portal on the tile's border,
// or none.
unsigned short gridNeighbour(int tileX, int x, int z, int edge) {
    // Edges go -x, +z, +x, -z. This must match the order in which gridMesh lists a square's
    // corners, and Detour's numbering of portal sides.
    const int dx[] = {-1, 0, 1, 0}, dz[] = {0, 1, 0, -1};
    int nx = x + dx[edge], nz = z + dz[edge];
    if (nz < 0 || nz >= kGrid) return 0x800f;
    // Only the side facing the other tile is a portal: 0x8002 on the right of tile 0, 0x8000 on
    // the left of tile 1. The outer sides get 0x800f, a border that leads nowhere.
    if (nx < 0 || nx >= kGrid) return (nx < 0) == (tileX == 1) ? (unsigned short)(0x8000 | edge) : 0x800f;
    int index = nz * kGrid + nx;
    if (tileX == 0 && index == kHole) return 0x800f;
    // The hole has no polygon, so the squares after it in tile 0 move down by one: square 6 is
    // polygon 5.
    return (unsigned short)(tileX == 0 && index > kHole ? index - 1 : index);
}

std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> gridMesh() {
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
    dtNavMeshParams meshParams{};
    meshParams.tileWidth = meshParams.tileHeight = float(kGrid);
    meshParams.maxTiles = 4;
    meshParams.maxPolys = 64;
    EXPECT_TRUE(dtStatusSucceed(mesh->init(&meshParams)));
    for (int tileX = 0; tileX < 2; ++tileX) {
        std::vector<unsigned short> verts, polys;
        for (int z = 0; z <= kGrid; ++z) {
            for (int x = 0; x <= kGrid; ++x) {
                // In cells from the tile's own corner; bmin moves them into the world, so x 0 of
                // the second tile is at 4.
                verts.insert(verts.end(), {(unsigned short)x, 0, (unsigned short)z});
            }
        }
        for (int z = 0; z < kGrid; ++z) {
            for (int x = 0; x < kGrid; ++x) {
                if (tileX == 0 && z * kGrid + x == kHole) continue;
                // Eight values make a polygon, four corners and then four neighbours, as nvp = 4
                // below tells Detour.
                polys.insert(polys.end(), {gridVertex(x, z), gridVertex(x, z + 1), gridVertex(x + 1, z + 1),
                                           gridVertex(x + 1, z)});
                for (int edge = 0; edge < 4; ++edge) {
                    polys.push_back(gridNeighbour(tileX, x, z, edge));
                }
            }
        }
        // 15 polygons in the first tile and 16 in the second. The flag must not be zero, as a
        // dtQueryFilter passes only polygons that share a flag with it.
        std::vector<unsigned short> flags(polys.size() / 8, 1);
        std::vector<unsigned char> areas(flags.size(), 0);
        dtNavMeshCreateParams p{};
        p.verts = verts.data();
        p.vertCount = int(verts.size() / 3);
        p.polys = polys.data();
        p.polyFlags = flags.data();
        p.polyAreas = areas.data();
        p.polyCount = int(flags.size());
        p.nvp = 4;
        p.walkableHeight = 2.0f;
        p.walkableClimb = 0.5f;
        p.tileX = tileX;
        p.cs = p.ch = 1.0f;
        const float bmin[3] = {float(kGrid * tileX), 0.0f, 0.0f};
        const float bmax[3] = {float(kGrid * (tileX + 1)), 1.0f, float(kGrid)};
        std::copy_n(bmin, 3, p.bmin);
        std::copy_n(bmax, 3, p.bmax);
        unsigned char* data = nullptr;
        int size = 0;
        EXPECT_TRUE(dtCreateNavMeshData(&p, &data, &size));
        // DT_TILE_FREE_DATA gives the data to the mesh, which frees it with the tile, so it is not
        // freed here. Adding the second tile links its portals to the first.
        EXPECT_TRUE(dtStatusSucceed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)));
    }
    return mesh;
}

} // namespace

TEST(NavSearch, BreaksTiesOnAGridAsDetourDoes) {
    auto mesh = gridMesh();
    const dtQueryFilter filter = NavWorld::filter(NavMesh::AllAreas);
    struct Case {
        const char* what;
        int nodes;
    };
    // The grid has 31 polygons, so 256 nodes cover it and 9 cannot hold a search across it.
    const Case cases[] = {{"enough nodes", 256}, {"nodes running out", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DetourQuery detour(*mesh, c.nodes);
        NavSearch ours(*detour.query, c.nodes);
        expectSameSearches(ours, *detour.query, filter, 4000, kNavMaxPathPolys, 5);
    }
}

TEST(NavSearch, GivesDetoursPolygonsAndStatusBetweenRandomPoints) {
    World w;
    w.bakeBuilding();
    NavWorld& world = *w.navigation().world();
    const dtNavMesh& mesh = *world.query().getAttachedNavMesh();
    const dtQueryFilter filter = NavWorld::filter(NavMesh::AllAreas);
    struct Case {
        const char* what;
        int nodes;
        int maxPath;
        int SearchTally::*reached; // a status the case must give at least once
    };
    const Case cases[] = {
        {"a node budget that does not run out", 4096, kNavMaxPathPolys, &SearchTally::complete},
        {"nodes running out, the path to the node nearest the goal", 12, kNavMaxPathPolys,
         &SearchTally::outOfNodes},
        {"paths longer than the buffer keep their start", 4096, 3, &SearchTally::tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DetourQuery detour(mesh, c.nodes);
        NavSearch ours(*detour.query, c.nodes);
        SearchTally tally = expectSameSearches(ours, *detour.query, filter, 2000, c.maxPath, 7);
        // Without this a case could pass though its status never came up, say if 12 nodes were
        // enough for all the pairs.
        EXPECT_GT(tally.*c.reached, 0);
    }
}

TEST(NavSearch, FollowsEachTileACarveOrALiftPutsIn) {
    World w;
    w.bakeBuilding();
    NavWorld& world = *w.navigation().world();
    const dtNavMeshQuery& detour = world.query();
    const dtQueryFilter filter = NavWorld::filter(NavMesh::AllAreas);
    std::vector<dtObstacleRef> boxes;
    // The second vector is a half size: z 0 with 1.0 fills -1..1, and z 3.8 with 0.8 fills 3..4.6.
    // In x the boxes reach past both faces of the wall.
    for (const auto& [center, half] : kDoorways) {
        boxes.push_back(world.addBox(center, half, 0.0f));
    }
    auto everyTile = [&](const char* what) {
        SCOPED_TRACE(what);
        // Compares after each step that reports a change, so half-rebuilt meshes are searched too.
        // The seed grows with the steps to draw other points each time.
        for (unsigned seed = 1; world.rebuilding(); ++seed) {
            if (world.rebuildStep()) expectSameSearches(world.search(), detour, filter, 200, 256, seed);
        }
        return expectSameSearches(world.search(), detour, filter, 1000, 256, 99);
    };
    SearchTally shut = everyTile("the doorways carved");
    EXPECT_GT(shut.partial, 0) << "the room behind them is out of reach";
    for (dtObstacleRef box : boxes) {
        world.removeObstacle(box);
    }
    SearchTally open = everyTile("the doorways lifted");
    // Asks for fewer partial paths, not for none: it is enough that lifting the boxes joins the
    // rooms again.
    EXPECT_LT(open.partial, shut.partial);
}

/*
 * Bakes one building into compressed layers, then builds its tiles twice: through NavWorld, step
 * by step with boxes added and some removed midway, and through a plain dtTileCache holding the
 * same layers and only the boxes that remain. The two meshes are then compared tile by tile.
 * NavWorld is given the raw boxes, while the reference applies the growing and lowering itself, so
 * a change to that adjustment in one place must be made in the other.
 */
#include "NavTestWorld.h"

#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <cstring>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CarvedBox {
    Vector3 center, halfExtents;
    float yRadians;
};

// Detour's own tile cache over the same layers: every tile built in one call, with the
// boxes carved as NavWorld grows and lowers them.
struct DetourBuilt {
    // The cache keeps pointers to these three helpers after init. As members they are destroyed
    // after the destructor's body has freed the cache, so they outlive it.
    NavLayerCompressor compressor;
    dtTileCacheAlloc alloc;
    NavAreaFlags areas;
    dtTileCache* cache = dtAllocTileCache();
    dtNavMesh* mesh = dtAllocNavMesh();

    DetourBuilt(const NavMeshData& data, const std::vector<CarvedBox>& boxes) {
        const NavMeshMeasures& m = data.measures;
        dtTileCacheParams cp{};
        std::memcpy(cp.orig, &m.origin.x, sizeof cp.orig);
        cp.cs = m.cellSize;
        cp.ch = m.cellHeight;
        cp.width = cp.height = m.tileSize;
        cp.walkableHeight = m.agentHeight;
        cp.walkableRadius = m.agentRadius;
        cp.walkableClimb = m.agentClimb;
        cp.maxSimplificationError = kNavMaxSimplificationError;
        cp.maxTiles = m.maxTiles;
        // The cases carve two boxes at most; addBoxObstacle fails once all 8 slots are taken.
        cp.maxObstacles = 8;
        dtNavMeshParams mp{};
        std::memcpy(mp.orig, &m.origin.x, sizeof mp.orig);
        mp.tileWidth = mp.tileHeight = float(m.tileSize) * m.cellSize;
        mp.maxTiles = m.maxTiles;
        mp.maxPolys = 1 << 16;
        EXPECT_TRUE(dtStatusSucceed(cache->init(&cp, &alloc, &compressor, &areas)));
        EXPECT_TRUE(dtStatusSucceed(mesh->init(&mp)));
        for (const auto& layer : data.layers) {
            // DT_COMPRESSEDTILE_FREE_DATA hands the buffer to the cache, which releases it with
            // dtFree. It therefore has to be a dtAlloc copy and not the layer's own storage, which
            // the caller keeps.
            auto* copy = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
            std::memcpy(copy, layer.data(), layer.size());
            EXPECT_TRUE(dtStatusSucceed(
                cache->addTile(copy, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr)));
        }
        for (const CarvedBox& b : boxes) {
            // The cache marks just the box it is given, without regard to the agent's size. Half
            // the agent's height is added to the half extent and taken off the centre, so the top
            // stays put and the bottom drops by a full height: a box from 0.1 to 1.9 and an agent
            // 2 high give -1.9 to 1.9. Floor with too little headroom under the box is carved too.
            Vector3 grown = b.halfExtents + Vector3(m.agentRadius, m.agentHeight * 0.5f, m.agentRadius);
            Vector3 lowered = b.center - Vector3(0.0f, m.agentHeight * 0.5f, 0.0f);
            EXPECT_TRUE(dtStatusSucceed(cache->addBoxObstacle(&lowered.x, &grown.x, b.yRadians, nullptr)));
        }
        // Obstacles are only queued until update runs, and one call builds at most one tile, hence
        // the loop.
        for (bool done = false; !done;)
            cache->update(0.0f, mesh, &done);
        // update builds just the tiles an obstacle touches, so the others are built here. Slots
        // without a tile have a null header.
        for (int i = 0; i < cache->getTileCount(); ++i) {
            if (cache->getTile(i)->header)
                cache->buildNavMeshTile(cache->getTileRef(cache->getTile(i)), mesh);
        }
    }
    ~DetourBuilt() {
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
};

// Every tile's vertices and polygons (their links aside, which depend on the order tiles
// came in) alike in both meshes.
void expectSameTiles(const dtNavMesh& ours, const dtNavMesh& detours) {
    int compared = 0;
    for (int i = 0; i < detours.getMaxTiles(); ++i) {
        const dtMeshTile* want = detours.getTile(i);
        if (!want->header) continue;
        const dtMeshHeader& w = *want->header;
        // Looked up by grid place and layer, because a tile's slot index depends on the order of
        // insertion.
        const dtMeshTile* got = ours.getTileAt(w.x, w.y, w.layer);
        ASSERT_TRUE(got && got->header) << "tile " << w.x << ", " << w.y << ", " << w.layer;
        const dtMeshHeader& g = *got->header;
        // The counts must agree first, since the comparisons below index both tiles by the
        // reference's counts.
        ASSERT_EQ(g.vertCount, w.vertCount);
        ASSERT_EQ(g.polyCount, w.polyCount);
        EXPECT_EQ(std::memcmp(got->verts, want->verts, sizeof(float) * 3 * std::size_t(w.vertCount)), 0);
        for (int p = 0; p < w.polyCount; ++p) {
            const dtPoly &a = got->polys[p], &b = want->polys[p];
            EXPECT_EQ(std::memcmp(a.verts, b.verts, sizeof a.verts), 0);
            EXPECT_EQ(std::memcmp(a.neis, b.neis, sizeof a.neis), 0);
            EXPECT_EQ(a.flags, b.flags);
            EXPECT_EQ(a.vertCount, b.vertCount);
            EXPECT_EQ(a.areaAndtype, b.areaAndtype);
        }
        ++compared;
    }
    // Without this, a reference mesh with no tiles would skip the whole loop and pass.
    EXPECT_GT(compared, 4);
}

} // namespace

// The staged rebuild makes the very tiles Detour's one-call build makes, whatever boxes are
// carved and lifted, so spreading the work changes when a tile comes in, never what it is.
TEST(NavTileRebuild, MakesTheTilesDetoursOwnBuildMakes) {
    std::string error;
    std::optional<NavMeshData> baked =
        bakeNavMesh(navtest::geometryOf(navtest::building()), navtest::buildingSettings(), error);
    ASSERT_TRUE(baked) << error;
    const CarvedBox nearLeaf{navtest::kNearDoorway, {0.15f, 0.9f, 1.1f}, 0.0f};
    const CarvedBox turnedLeaf{navtest::kFarDoorway, {0.15f, 0.9f, 0.9f}, 0.7f};
    struct Case {
        const char* name;
        std::vector<CarvedBox> carved;
        std::size_t lifted; // how many of the first carved are lifted again
    };
    const Case cases[] = {
        {"nothing carved", {}, 0},
        {"a leaf", {nearLeaf}, 0},
        {"a turned leaf and another", {turnedLeaf, nearLeaf}, 0},
        {"a leaf carved and lifted", {nearLeaf, turnedLeaf}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<NavWorld> world = NavWorld::create(*baked, error);
        ASSERT_TRUE(world) << error;
        std::vector<dtObstacleRef> refs;
        for (const CarvedBox& b : c.carved)
            refs.push_back(world->addBox(b.center, b.halfExtents, b.yRadians));
        for (int steps = 0; steps < 2; ++steps)
            world->rebuildStep(); // the lift comes while a tile is under way
        for (std::size_t i = 0; i < c.lifted; ++i)
            world->removeObstacle(refs[i]);
        world->finishRebuild();
        // The reference never sees the lifted boxes: in the last case it carves turnedLeaf alone,
        // so a trace of nearLeaf left in NavWorld's tiles shows as a difference.
        DetourBuilt reference(
            *baked, std::vector<CarvedBox>(c.carved.begin() + std::ptrdiff_t(c.lifted), c.carved.end()));
        expectSameTiles(*world->query().getAttachedNavMesh(), *reference.mesh);
    }
}

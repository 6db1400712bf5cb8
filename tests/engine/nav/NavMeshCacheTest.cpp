#include "NavTestWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace engine;

namespace {

// A layer of one cell and no connections, as the bake lays a layer out.
std::vector<unsigned char> oneCellLayer() {
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.width = header.height = 1;
    std::vector<unsigned char> layer((sizeof header + 3) / 4 * 4 + 3, 0);
    std::memcpy(layer.data(), &header, sizeof header);
    return layer;
}

// The measures the default settings bake, with one layer of one cell.
NavMeshData measuredData(const NavMeshSettings& settings) {
    NavMeshData data;
    data.measures.cellSize = settings.cellSize;
    data.measures.cellHeight = settings.cellSize * 0.5f;
    data.measures.tileSize = settings.tileSize;
    data.measures.agentRadius = settings.agentRadius;
    data.measures.agentHeight = settings.agentHeight;
    data.measures.agentClimb = settings.agentClimb;
    data.measures.maxTiles = 1;
    data.layers = {oneCellLayer()};
    return data;
}

// The test building baked, with its mesh tiles as the cache keeps them.
NavMeshData bakedBuilding() {
    std::string error;
    std::optional<NavMeshData> baked =
        bakeNavMesh(navtest::geometryOf(navtest::building()), navtest::buildingSettings(), error);
    EXPECT_TRUE(baked) << error;
    std::unique_ptr<NavWorld> world = NavWorld::create(*baked, error);
    EXPECT_TRUE(world) << error;
    return world->save();
}

template <class T> T& recordIn(std::vector<unsigned char>& bytes, std::size_t offset) {
    return *reinterpret_cast<T*>(bytes.data() + offset);
}

// Where Detour's sections of a mesh tile start.
struct Sections {
    std::size_t polys, detailMeshes, detailTris, bvTree;
    explicit Sections(const std::vector<unsigned char>& tile) {
        auto align4 = [](std::size_t n) { return (n + 3) / 4 * 4; };
        const auto& h = *reinterpret_cast<const dtMeshHeader*>(tile.data());
        polys = align4(sizeof(dtMeshHeader)) + align4(12 * std::size_t(h.vertCount));
        std::size_t links = polys + align4(sizeof(dtPoly) * std::size_t(h.polyCount));
        detailMeshes = links + align4(sizeof(dtLink) * std::size_t(h.maxLinkCount));
        std::size_t detailVerts =
            detailMeshes + align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
        detailTris = detailVerts + align4(12 * std::size_t(h.detailVertCount));
        bvTree = detailTris + align4(4 * std::size_t(h.detailTriCount));
    }
};

} // namespace

TEST(NavMeshCache, AFileWithAGoodChecksumIsStillCheckedAgainstTheSettings) {
    const NavMeshSettings settings;
    struct Case {
        const char* name;
        std::function<void(NavMeshData&)> change;
        NavCacheRead read;
    };
    const Case cases[] = {
        {"as baked", [](NavMeshData&) {}, NavCacheRead::Loaded},
        {"a zero tile size", [](NavMeshData& d) { d.measures.tileSize = 0; }, NavCacheRead::Damaged},
        {"a NaN cell size", [](NavMeshData& d) { d.measures.cellSize = NAN; }, NavCacheRead::Damaged},
        {"another agent", [](NavMeshData& d) { d.measures.agentRadius = 0.3f; }, NavCacheRead::Damaged},
        {"a huge tile count", [](NavMeshData& d) { d.measures.maxTiles = 1 << 30; }, NavCacheRead::Damaged},
        {"a tile count short of the layers", [](NavMeshData& d) { d.layers.resize(2); },
         NavCacheRead::Damaged},
        {"an infinite origin", [](NavMeshData& d) { d.measures.origin.x = INFINITY; }, NavCacheRead::Damaged},
    };
    auto file = navtest::freshFolder("navcache") / "cache.navmesh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshData data = measuredData(settings);
        c.change(data);
        ASSERT_TRUE(writeNavMeshCache(file, 7, data));
        NavMeshData read;
        EXPECT_EQ(readNavMeshCache(file, 7, settings, read), c.read);
    }
    NavMeshData read;
    EXPECT_EQ(readNavMeshCache(file, 8, settings, read), NavCacheRead::Damaged)
        << "a cache of other geometry";
}

// A crafted file with a good checksum and the right measures must still not hand Detour a
// tile whose counts or indices lead outside it: Detour follows them unchecked.
TEST(NavMeshCache, ATileDetourCouldNotReadSafelyMakesTheFileDamaged) {
    const NavMeshData baked = bakedBuilding();
    ASSERT_FALSE(baked.tiles.empty());
    using Bytes = std::vector<unsigned char>;
    auto header = [](Bytes& t) -> dtMeshHeader& { return recordIn<dtMeshHeader>(t, 0); };
    auto poly = [](Bytes& t) -> dtPoly& { return recordIn<dtPoly>(t, Sections(t).polys); };
    // The baked tiles hold no tree: one node is added at the end, where the tree goes.
    auto treeNode = [&](Bytes& t) -> int& {
        t.resize(t.size() + sizeof(dtBVNode));
        header(t).bvNodeCount = 1;
        return recordIn<dtBVNode>(t, Sections(t).bvTree).i;
    };
    struct Case {
        const char* name;
        std::function<void(Bytes& layer)> layer;
        std::function<void(Bytes& tile)> tile;
        bool loads = false;
    };
    const Case cases[] = {
        {"as baked", nullptr, nullptr, true},
        {"a layer cut short", [](Bytes& l) { l.pop_back(); }, nullptr},
        {"a layer of its header alone", [](Bytes& l) { l.resize(sizeof(dtTileCacheLayerHeader)); }, nullptr},
        {"a cell connected off the grid's edge",
         [](Bytes& l) {
             const auto& h = recordIn<dtTileCacheLayerHeader>(l, 0);
             l[l.size() - std::size_t(h.width) * h.height] |= 1; // cell (0, 0) leads to x = -1
         },
         nullptr},
        {"a cell amid the right edge connected off it",
         [](Bytes& l) {
             const auto& h = recordIn<dtTileCacheLayerHeader>(l, 0);
             std::size_t cell = std::size_t(h.width) - 1 + std::size_t(h.height / 2) * h.width;
             l[l.size() - std::size_t(h.width) * h.height + cell] |= 4; // leads to x = width
         },
         nullptr},
        {"a tile cut short", nullptr, [](Bytes& t) { t.resize(t.size() - 4); }},
        {"a negative vertex count", nullptr, [&](Bytes& t) { header(t).vertCount = -1; }},
        {"an off-mesh connection", nullptr, [&](Bytes& t) { header(t).offMeshConCount = 1; }},
        {"no links", nullptr, [&](Bytes& t) { header(t).maxLinkCount = 0; }},
        {"a NaN bound", nullptr, [&](Bytes& t) { header(t).bmax[1] = NAN; }},
        {"a polygon vertex past the vertices", nullptr,
         [&](Bytes& t) { poly(t).verts[0] = (unsigned short)header(t).vertCount; }},
        {"a neighbour past the polygons", nullptr,
         [&](Bytes& t) { poly(t).neis[0] = (unsigned short)(header(t).polyCount + 1); }},
        {"a polygon of seven sides", nullptr, [&](Bytes& t) { poly(t).vertCount = 7; }},
        {"a detail mesh past its vertices", nullptr,
         [&](Bytes& t) {
             recordIn<dtPolyDetail>(t, Sections(t).detailMeshes).vertBase =
                 unsigned(header(t).detailVertCount);
             recordIn<dtPolyDetail>(t, Sections(t).detailMeshes).vertCount = 1;
         }},
        {"a detail triangle naming a vertex it lacks", nullptr,
         [](Bytes& t) { t[Sections(t).detailTris] = 250; }},
        {"a tree of one leaf", nullptr, [&](Bytes& t) { treeNode(t) = 0; }, true},
        {"a tree leaf naming a missing polygon", nullptr,
         [&](Bytes& t) { treeNode(t) = header(t).polyCount; }},
        {"a tree that skips past its end", nullptr, [&](Bytes& t) { treeNode(t) = -2; }},
    };
    auto file = navtest::freshFolder("navcache") / "cache.navmesh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshData data = baked;
        if (c.layer) c.layer(data.layers.front());
        if (c.tile) c.tile(data.tiles.front());
        ASSERT_TRUE(writeNavMeshCache(file, 7, data));
        NavMeshData read;
        EXPECT_EQ(readNavMeshCache(file, 7, navtest::buildingSettings(), read),
                  c.loads ? NavCacheRead::Loaded : NavCacheRead::Damaged);
    }
}

TEST(NavMeshCache, AFailedWriteLeavesNoTemporaryFile) {
    auto folder = navtest::freshFolder("navcache");
    std::filesystem::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file where the cache's folder would be";
    LogCapture log;
    EXPECT_FALSE(writeNavMeshCache(blocked / "cache.navmesh", 7, measuredData({})));
    EXPECT_EQ(log.errors("could not be written (open"), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "only the blocking file";
}

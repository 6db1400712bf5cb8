/*
 * Writes navigation cache files, good and damaged, and checks that readNavMeshCache answers Loaded
 * or Damaged as each case expects. Damage is done at two levels: some tests change the NavMeshData
 * and let writeNavMeshCache put a matching checksum on it, others change the written bytes and
 * must call sealCache themselves. Either way the checksum fits, so the refusal has to come from
 * the checks behind it. The last two tests read the fuzz target's seed files and make a write
 * fail.
 */
#include "NavCacheBytes.h"
#include "NavTestWorld.h"
#include "NavTileDamage.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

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
    // Detour's layer is its header rounded up to a multiple of four, then three arrays of one byte
    // per cell: heights, areas and connections. One cell needs 3 bytes, so a 56-byte header gives
    // 59. The zero fill leaves the cell without connections.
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
    // Equal to the number of layers below; the case that resizes the layers to two breaks just
    // this agreement.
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
    // The bake's result goes through a NavWorld because save() returns the data with the mesh
    // tiles that the tile tests damage. The checks here are EXPECTs, as gtest's ASSERT macros need
    // a function returning void.
    std::unique_ptr<NavWorld> world = NavWorld::create(*baked, error);
    EXPECT_TRUE(world) << error;
    return world->save();
}

// Binary mode keeps the bytes as they are on every platform. A file that can't be opened gives an
// empty string, not an error.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller reads it. Truncating drops the tail of a longer earlier case.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// The reference points into the string's own buffer: use it at once, since a resize or push_back
// may move the bytes. Four bytes must exist from the offset on.
std::uint32_t& fieldIn(std::string& bytes, std::size_t offset) {
    return *reinterpret_cast<std::uint32_t*>(bytes.data() + offset);
}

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
        // The change comes before the write, so the writer's checksum covers the bad value and
        // can't be what gives it away.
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
    auto file = navtest::freshFolder("navcache") / "cache.navmesh";
    for (const navtest::TileDamage& c : navtest::tileDamages()) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so damages don't add up. A case may change the layer, the tile or
        // both, and those marked as loading are changes the reader must accept.
        NavMeshData data = baked;
        if (c.layer) c.layer(data.layers.front());
        if (c.tile) c.tile(data.tiles.front());
        ASSERT_TRUE(writeNavMeshCache(file, 7, data));
        NavMeshData read;
        EXPECT_EQ(readNavMeshCache(file, 7, navtest::buildingSettings(), read),
                  c.loads ? NavCacheRead::Loaded : NavCacheRead::Damaged);
    }
}

// The counts and sizes are checked before the layers and tiles are read: a file whose sizes do
// not add up to its length is damaged even when its checksum is the one its bytes need.
TEST(NavMeshCache, AFileWhoseSizesDoNotAddUpIsDamagedWhateverItsChecksum) {
    auto file = navtest::freshFolder("navcache") / "cache.navmesh";
    ASSERT_TRUE(writeNavMeshCache(file, 7, bakedBuilding()));
    const std::string written = bytesOf(file);
    using navtest::kCacheCounts;
    // The counts start at 24 + 40 = 64, the layers' at 64 and the tiles' at 68, so the first size
    // is at 72, each size taking four bytes with the layers' first.
    const std::size_t firstSize = kCacheCounts + 8;
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
        NavCacheRead read;
    };
    const Case cases[] = {
        {"as written, sealed again", [](std::string&) {}, NavCacheRead::Loaded},
        {"cut within the sizes", [&](std::string& b) { b.resize(firstSize + 2); }, NavCacheRead::Damaged},
        {"cut within the last tile", [](std::string& b) { b.pop_back(); }, NavCacheRead::Damaged},
        {"a byte after the last tile", [](std::string& b) { b.push_back('\0'); }, NavCacheRead::Damaged},
        {"a layer larger than the file", [&](std::string& b) { fieldIn(b, firstSize) += 1u << 20; },
         NavCacheRead::Damaged},
        {"one more tile than its sizes", [&](std::string& b) { fieldIn(b, kCacheCounts + 4) += 1; },
         NavCacheRead::Damaged},
        {"no layers", [&](std::string& b) { fieldIn(b, kCacheCounts) = 0; }, NavCacheRead::Damaged},
        {"a tile count beyond Detour's reach",
         [&](std::string& b) { fieldIn(b, kCacheCounts + 4) = 1u << 30; }, NavCacheRead::Damaged},
        {"two sizes whose 32-bit sum wraps to the length",
         [&](std::string& b) {
             // Twice 2^31 is 2^32, which is zero in 32 bits: a sum kept in 32 bits would still
             // match the file's length, and only a wider one sees the excess.
             fieldIn(b, firstSize) += 1u << 31;
             fieldIn(b, firstSize + 4) += 1u << 31;
         },
         NavCacheRead::Damaged},
        {"a byte moved from one layer to the next, the length kept",
         [&](std::string& b) {
             // One less and one more leave the total as it was, so comparing it with the length
             // can't catch this; the layers themselves have to be checked against their sizes.
             fieldIn(b, firstSize) -= 1;
             fieldIn(b, firstSize + 4) += 1;
         },
         NavCacheRead::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = written;
        c.change(bytes);
        // Sealing must follow the change, or the old checksum would refuse the file before its
        // sizes mattered.
        navtest::sealCache(bytes);
        writeBytes(file, bytes);
        NavMeshData read;
        EXPECT_EQ(readNavMeshCache(file, 7, navtest::buildingSettings(), read), c.read);
    }
}

// The fuzz target's seeds must be files of the cache's present layout, or its inputs stop at
// the header: the whole caches load and each crafted one is refused past its checksum.
TEST(NavMeshCache, TheFuzzSeedsAreCachesOfThePresentLayout) {
    const std::filesystem::path seeds = SEXTAHORA_SOURCE_DIR "/tests/fuzz/corpus/navcache";
    auto read = [&](const std::string& seed) {
        SCOPED_TRACE(seed);
        const std::string bytes = bytesOf(seeds / seed);
        EXPECT_GT(bytes.size(), navtest::kCacheHeader);
        // The key is taken from the seed itself, so a seed is never refused for belonging to other
        // geometry.
        auto key = navtest::cacheField<std::uint64_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                      bytes.size(), navtest::kCacheKey);
        NavMeshData data;
        return readNavMeshCache(seeds / seed, key, NavMeshSettings{}, data);
    };
    EXPECT_EQ(read("two-rooms.navmesh"), NavCacheRead::Loaded);
    int crafted = 0;
    for (const navtest::TileDamage& damage : navtest::tileDamages()) {
        EXPECT_EQ(read(damage.seedName()), damage.loads ? NavCacheRead::Loaded : NavCacheRead::Damaged);
        crafted += !damage.loads;
    }
    // Counts the seeds meant to be refused, so the test can't pass on a list that has lost its
    // damages.
    EXPECT_GT(crafted, 10);
}

TEST(NavMeshCache, AFailedWriteLeavesNoTemporaryFile) {
    auto folder = navtest::freshFolder("navcache");
    // A regular file stands where a folder is needed, so nothing can be created beneath it and the
    // write has to fail.
    std::filesystem::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file where the cache's folder would be";
    LogCapture log;
    EXPECT_FALSE(writeNavMeshCache(blocked / "cache.navmesh", 7, measuredData({})));
    EXPECT_EQ(log.errors("could not be written (open"), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "only the blocking file";
}

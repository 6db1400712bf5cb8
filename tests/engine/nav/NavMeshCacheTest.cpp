/*
 * Writes nav mesh caches to a scratch folder and checks when reading them back is refused and what
 * a failed write leaves behind. Both tests start from measuredData, which matches the default
 * settings, and then spoil either the data or the target of the write.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

// Emptied first because both tests get the same path within one process, and a leftover file would
// make create_symlink throw.
std::filesystem::path freshFolder() {
    auto folder = std::filesystem::temp_directory_path() / ("sextahora-navcache-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The measures the default settings bake, with one tile of made-up bytes.
NavMeshData measuredData(const NavMeshSettings& settings) {
    NavMeshData data;
    data.cellSize = settings.cellSize;
    data.cellHeight = settings.cellSize * 0.5f;
    data.tileSize = settings.tileSize;
    data.agentRadius = settings.agentRadius;
    data.agentHeight = settings.agentHeight;
    data.agentClimb = settings.agentClimb;
    data.maxTiles = 1;
    data.layers = {{1, 2, 3}};
    return data;
}

} // namespace

// The writer accepts the spoiled data, so each file is well formed and only the reader's look at
// its values can refuse it. NaN needs its own case because comparisons such as x <= 0 are false
// for it. The tile count case keeps maxTiles at 1 but grows layers to 2.
TEST(NavMeshCache, AFileWithAGoodChecksumIsStillCheckedAgainstTheSettings) {
    const NavMeshSettings settings;
    struct Case {
        const char* name;
        std::function<void(NavMeshData&)> change;
        NavCacheRead read;
    };
    const Case cases[] = {
        {"as baked", [](NavMeshData&) {}, NavCacheRead::Loaded},
        {"a zero tile size", [](NavMeshData& d) { d.tileSize = 0; }, NavCacheRead::Damaged},
        {"a NaN cell size", [](NavMeshData& d) { d.cellSize = NAN; }, NavCacheRead::Damaged},
        {"another agent", [](NavMeshData& d) { d.agentRadius = 0.3f; }, NavCacheRead::Damaged},
        {"a huge tile count", [](NavMeshData& d) { d.maxTiles = 1 << 30; }, NavCacheRead::Damaged},
        {"a tile count short of the layers", [](NavMeshData& d) { d.layers.resize(2); }, NavCacheRead::Damaged},
        {"an infinite origin", [](NavMeshData& d) { d.origin.x = INFINITY; }, NavCacheRead::Damaged},
    };
    auto file = freshFolder() / "cache.navmesh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshData data = measuredData(settings);
        c.change(data);
        ASSERT_TRUE(writeNavMeshCache(file, 7, data));
        NavMeshData read;
        EXPECT_EQ(readNavMeshCache(file, 7, settings, read), c.read);
    }
    NavMeshData read;
    EXPECT_EQ(readNavMeshCache(file, 8, settings, read), NavCacheRead::Damaged) << "a cache of other geometry";
}

TEST(NavMeshCache, AFailedWriteLeavesNoTemporaryFile) {
    auto folder = freshFolder();
    // On Linux /dev/full opens normally but fails writes as if the disk were full. The link sits
    // at the temporary name the writer uses, the target plus ".tmp", so the write lands there.
    std::filesystem::create_symlink("/dev/full", folder / "cache.navmesh.tmp");
    EXPECT_FALSE(writeNavMeshCache(folder / "cache.navmesh", 7, measuredData({})));
    // symlink_status looks at the link itself; a plain exists() would follow it to the device and
    // report true only for that.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "cache.navmesh.tmp")));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache.navmesh"));
}

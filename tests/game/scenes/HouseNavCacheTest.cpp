// The house's navigation cache: written at the first load, read at the next, and baked again
// when it is damaged, however its checksum reads.
#include "tests/engine/nav/NavCacheBytes.h"
#include "tests/support/SceneWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace engine;

TEST(HouseNavCache, TheSecondLoadReadsTheCacheAndADamagedOneIsBakedAgain) {
    scenestest::Game game("house-navcache");
    NavigationSystem& navigation = game.runtime.system<NavigationSystem>();
    const std::filesystem::path folder = game.folder / "navcache";
    // Each call loads the scene afresh, checks that the mesh can be used by finding a point on it
    // within 100 units of the origin, and returns whether that mesh came from the cache. Baked and
    // cached meshes so pass the same check.
    auto load = [&] {
        EXPECT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::samplePosition(Vector3(0.0f), hit, 100.0f, NavMesh::AllAreas));
        return navigation.loadedFromCache();
    };
    EXPECT_FALSE(load());
    // The folder must hold exactly one file, because the next line takes the first entry as the
    // cache to be damaged.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const std::filesystem::path file = std::filesystem::directory_iterator(folder)->path();
    EXPECT_TRUE(load());

    std::string cached;
    {
        std::ifstream in(file, std::ios::binary);
        cached.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    using navtest::kCacheCounts;
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // The first two damages leave the checksum as it was. The last two seal the bytes again after
    // changing the counts, so a matching checksum alone must not get the file accepted.
    const Damage damages[] = {
        {"another layout's version", [](std::string& b) { b[4] = 2; }},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"one tile more than its sizes, sealed",
         [](std::string& b) {
             *reinterpret_cast<std::uint32_t*>(b.data() + kCacheCounts + 4) += 1;
             navtest::sealCache(b);
         }},
        {"a layer's byte given to the next, sealed",
         [](std::string& b) {
             *reinterpret_cast<std::uint32_t*>(b.data() + kCacheCounts + 8) -= 1;
             *reinterpret_cast<std::uint32_t*>(b.data() + kCacheCounts + 12) += 1;
             // One count loses 1 and the next gains 1, so their sum is unchanged and comparing
             // totals would not reveal the damage.
             navtest::sealCache(b);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Every damage starts from a copy of the good bytes, so the cases don't add up.
        std::string bytes = cached;
        d.apply(bytes);
        // The stream is a temporary, closed at the end of this statement, so the damaged bytes are
        // written out before load() opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
        LogCapture log;
        EXPECT_FALSE(load());
        EXPECT_EQ(log.count(LogType::Warning, "is damaged; baking again"), 1);
        EXPECT_EQ(log.errors(), 0);
        EXPECT_TRUE(load()) << "the bake wrote the cache again";
    }
}

// A navigation cache file. The harness gives it the checksum its bytes need and takes the
// key and settings it names, so mutations reach the payload; a cache that loads must make a
// mesh or fail.
#include "FuzzWorld.h"
#include "tests/engine/nav/NavCacheBytes.h"

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

namespace {

using navtest::cacheField;
using navtest::kCacheHeader;

// The settings the file's own measures name (after the origin), so the payload gets past
// the check against the settings and reaches Detour.
engine::NavMeshSettings settingsOf(const std::uint8_t* data, std::size_t size) {
    engine::NavMeshSettings settings;
    settings.cellSize = cacheField<float>(data, size, kCacheHeader + 12);
    settings.tileSize = cacheField<std::int32_t>(data, size, kCacheHeader + 20);
    settings.agentRadius = cacheField<float>(data, size, kCacheHeader + 24);
    settings.agentHeight = cacheField<float>(data, size, kCacheHeader + 28);
    settings.agentClimb = cacheField<float>(data, size, kCacheHeader + 32);
    return settings;
}

// The input as the file, with the checksum its payload needs in place of its own. Written
// from the input's bytes over the last input's file, then cut to its size: a copy of a
// house-sized input, or its memory pages freed and taken again, costs as much as its reading.
void writeCache(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        if (!out) out.open(file, std::ios::binary | std::ios::out);
        auto put = [&](const void* bytes, std::size_t count) {
            out.write(static_cast<const char*>(bytes), std::streamsize(count));
        };
        if (size < kCacheHeader) {
            put(data, size);
        } else {
            std::uint64_t checksum = navtest::cacheChecksumOf(data + kCacheHeader, size - kCacheHeader);
            put(data, navtest::kCacheChecksum);
            put(&checksum, sizeof checksum);
            put(data + kCacheHeader, size - kCacheHeader);
        }
    }
    std::filesystem::resize_file(file, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::folder("navcache") / "cache.navmesh";
    writeCache(file, data, size);
    engine::NavMeshData mesh;
    const std::uint64_t key = cacheField<std::uint64_t>(data, size, navtest::kCacheKey);
    if (engine::readNavMeshCache(file, key, settingsOf(data, size), mesh) == engine::NavCacheRead::Loaded) {
        std::string error;
        engine::NavWorld::create(std::move(mesh), error);
    }
    return 0;
}

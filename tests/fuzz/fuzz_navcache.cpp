// A navigation cache file. The harness gives it the checksum its bytes need and takes the
// key it names, so mutations reach the payload; a cache that loads must make a mesh or fail.
#include "FuzzWorld.h"

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

#include <cstring>

namespace {

// The cache's checksum: 64-bit FNV-1a over the bytes after the header.
std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

constexpr std::size_t kHeader = 4 + 4 + 8 + 8; // magic, version, key, checksum

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t key = 0;
    if (bytes.size() >= kHeader) {
        std::memcpy(&key, bytes.data() + 8, sizeof key);
        std::uint64_t checksum = fnv1a(data + kHeader, size - kHeader);
        std::memcpy(bytes.data() + 16, &checksum, sizeof checksum);
    }
    std::filesystem::path file = fuzz::folder("navcache") / "cache.navmesh";
    fuzz::writeFile(file, bytes);
    engine::NavMeshData mesh;
    if (engine::readNavMeshCache(file, key, engine::NavMeshSettings{}, mesh) == engine::NavCacheRead::Loaded) {
        std::string error;
        engine::NavWorld::create(mesh, error);
    }
    return 0;
}

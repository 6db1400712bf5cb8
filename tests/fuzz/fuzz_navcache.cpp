// A navigation cache file. The harness gives it the checksum its bytes need and takes the
// key and settings it names, so mutations reach the payload; a cache that loads must make a
// mesh or fail.
#include "FuzzWorld.h"

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cstring>

namespace {

// The cache's checksum: 64-bit FNV-1a over the little-endian eight-byte words after the
// header, the last one padded with zeros.
std::uint64_t checksumOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, std::min<std::size_t>(8, size - i));
        hash = (hash ^ word) * 1099511628211ull;
    }
    return hash;
}

constexpr std::size_t kHeader = 4 + 4 + 8 + 8; // magic, version, key, checksum

template <class T> T at(const std::string& bytes, std::size_t offset) {
    T value{};
    if (bytes.size() >= offset + sizeof(T)) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The settings the file's own measures name (after the origin), so the payload gets past
// the check against the settings and reaches Detour.
engine::NavMeshSettings settingsOf(const std::string& bytes) {
    engine::NavMeshSettings settings;
    settings.cellSize = at<float>(bytes, kHeader + 12);
    settings.tileSize = at<std::int32_t>(bytes, kHeader + 20);
    settings.agentRadius = at<float>(bytes, kHeader + 24);
    settings.agentHeight = at<float>(bytes, kHeader + 28);
    settings.agentClimb = at<float>(bytes, kHeader + 32);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t key = 0;
    if (bytes.size() >= kHeader) {
        std::memcpy(&key, bytes.data() + 8, sizeof key);
        std::uint64_t checksum = checksumOf(data + kHeader, size - kHeader);
        std::memcpy(bytes.data() + 16, &checksum, sizeof checksum);
    }
    static const std::filesystem::path file = fuzz::folder("navcache") / "cache.navmesh";
    fuzz::writeFile(file, bytes);
    engine::NavMeshData mesh;
    if (engine::readNavMeshCache(file, key, settingsOf(bytes), mesh) == engine::NavCacheRead::Loaded) {
        std::string error;
        engine::NavWorld::create(std::move(mesh), error);
    }
    return 0;
}

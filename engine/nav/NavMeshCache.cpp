#include "engine/nav/NavMeshCache.h"

#include "engine/nav/NavTileCheck.h"
#include "engine/platform/Files.h"

#include <fmt/format.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[4] = {'N', 'A', 'V', 'C'};
// Bump when the bake or the file layout changes, so old files are baked again.
constexpr std::uint32_t kFormatVersion = 1;
// Detour's tile references hold 14 bits of tile index.
constexpr int kMaxTiles = 1 << 14;
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

struct Fnv {
    std::uint64_t hash = 14695981039346656037ull;
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <class T> void add(const T& value) { add(&value, sizeof(T)); }
    template <class T> void addAll(const std::vector<T>& values) {
        add(values.size());
        add(values.data(), values.size() * sizeof(T));
    }
};

struct Writer {
    std::vector<unsigned char> bytes;
    template <class T> void put(const T& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void putBlobs(const std::vector<std::vector<unsigned char>>& blobs) {
        put(std::uint32_t(blobs.size()));
        for (const auto& blob : blobs) {
            put(std::uint32_t(blob.size()));
            bytes.insert(bytes.end(), blob.begin(), blob.end());
        }
    }
};

// Every read checks what is left, so a short or damaged file fails instead of overrunning.
struct Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool ok = true;
    template <class T> T get() {
        T value{};
        if (std::size_t(end - p) < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, p, sizeof(T));
        p += sizeof(T);
        return value;
    }
    void getBlobs(std::vector<std::vector<unsigned char>>& blobs) {
        std::uint32_t count = get<std::uint32_t>();
        if (count > std::uint32_t(kMaxTiles)) ok = false;
        for (std::uint32_t i = 0; ok && i < count; ++i) {
            std::uint32_t size = get<std::uint32_t>();
            if (!ok || std::size_t(end - p) < size) {
                ok = false;
                return;
            }
            blobs.emplace_back(p, p + size);
            p += size;
        }
    }
};

std::vector<unsigned char> payloadOf(const NavMeshData& data) {
    Writer w;
    w.put(data.origin);
    w.put(data.cellSize);
    w.put(data.cellHeight);
    w.put(std::int32_t(data.tileSize));
    w.put(data.agentRadius);
    w.put(data.agentHeight);
    w.put(data.agentClimb);
    w.put(std::int32_t(data.maxTiles));
    w.putBlobs(data.layers);
    w.putBlobs(data.tiles);
    return std::move(w.bytes);
}

// The file's measures must be the ones the settings bake: a file made for other settings
// or damaged past its checksum must not reach Detour.
bool matches(const NavMeshData& data, const NavMeshSettings& settings) {
    bool finiteOrigin =
        std::isfinite(data.origin.x) && std::isfinite(data.origin.y) && std::isfinite(data.origin.z);
    bool powerOfTwo = data.maxTiles > 0 && (data.maxTiles & (data.maxTiles - 1)) == 0;
    return finiteOrigin && data.cellSize == settings.cellSize &&
           data.cellHeight == settings.cellSize * 0.5f && data.tileSize == settings.tileSize &&
           data.agentRadius == settings.agentRadius && data.agentHeight == settings.agentHeight &&
           data.agentClimb == settings.agentClimb && powerOfTwo && data.maxTiles <= kMaxTiles &&
           std::size_t(data.maxTiles) >= data.layers.size() &&
           data.tiles.size() <= std::size_t(data.maxTiles);
}

bool readPayload(Reader& r, NavMeshData& out) {
    out.origin = r.get<Vector3>();
    out.cellSize = r.get<float>();
    out.cellHeight = r.get<float>();
    out.tileSize = r.get<std::int32_t>();
    out.agentRadius = r.get<float>();
    out.agentHeight = r.get<float>();
    out.agentClimb = r.get<float>();
    out.maxTiles = r.get<std::int32_t>();
    r.getBlobs(out.layers);
    r.getBlobs(out.tiles);
    return r.ok && r.p == r.end && out.maxTiles >= int(out.layers.size()) && !out.layers.empty();
}

// Detour reads the tiles as they stand; one it could not read safely makes the file damaged.
bool tilesHold(const NavMeshData& data) {
    auto layerHolds = [](const std::vector<unsigned char>& layer) { return checkNavLayer(layer).empty(); };
    auto tileHolds = [](const std::vector<unsigned char>& tile) { return checkNavTile(tile).empty(); };
    return std::all_of(data.layers.begin(), data.layers.end(), layerHolds) &&
           std::all_of(data.tiles.begin(), data.tiles.end(), tileHolds);
}

} // namespace

std::uint64_t navMeshKey(const NavGeometry& geometry, const NavMeshSettings& settings) {
    Fnv h;
    h.add(kFormatVersion);
    h.add(settings.agentRadius);
    h.add(settings.agentHeight);
    h.add(settings.agentClimb);
    h.add(settings.agentSlope);
    h.add(settings.cellSize);
    h.add(settings.tileSize);
    h.addAll(geometry.vertices);
    h.addAll(geometry.triangles);
    h.addAll(geometry.areas);
    h.addAll(geometry.solids);
    return h.hash;
}

std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
    return folder / fmt::format("{:016x}.navmesh", key);
}

NavCacheRead readNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                              const NavMeshSettings& settings, NavMeshData& out) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return NavCacheRead::Missing;
    if (size > kMaxFileBytes) return NavCacheRead::Damaged;
    std::ifstream in(file, std::ios::binary);
    if (!in) return NavCacheRead::Missing;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{bytes.data(), bytes.data() + bytes.size()};
    char magic[4];
    for (char& c : magic) {
        c = r.get<char>();
    }
    std::uint32_t version = r.get<std::uint32_t>();
    std::uint64_t storedKey = r.get<std::uint64_t>();
    std::uint64_t checksum = r.get<std::uint64_t>();
    if (!r.ok || std::memcmp(magic, kMagic, 4) != 0 || version != kFormatVersion || storedKey != key) {
        return NavCacheRead::Damaged;
    }
    Fnv h;
    h.add(r.p, std::size_t(r.end - r.p));
    NavMeshData data;
    if (h.hash != checksum || !readPayload(r, data) || !matches(data, settings) || !tilesHold(data))
        return NavCacheRead::Damaged;
    out = std::move(data);
    return NavCacheRead::Loaded;
}

bool writeNavMeshCache(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& data) {
    std::vector<unsigned char> payload = payloadOf(data);
    Fnv h;
    h.add(payload.data(), payload.size());
    Writer w;
    for (char c : kMagic) {
        w.put(c);
    }
    w.put(kFormatVersion);
    w.put(key);
    w.put(h.hash);
    w.bytes.insert(w.bytes.end(), payload.begin(), payload.end());

    return writeFileAtomically(file, std::string(w.bytes.begin(), w.bytes.end()));
}

} // namespace engine

#include "engine/nav/NavMeshCache.h"

#include "engine/nav/NavTileCheck.h"
#include "engine/platform/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[4] = {'N', 'A', 'V', 'C'};
// Bump when the bake or the file layout changes, so old files are baked again.
constexpr std::uint32_t kFormatVersion = 2;
// Detour's tile references hold 14 bits of tile index.
constexpr int kMaxTiles = 1 << 14;
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// FNV-1a taken eight bytes at a time, as one stream however the bytes come (the last word
// padded with zeros): a cache file is summed whole on every load. Each step is a bijection
// of the hash, so any one changed word changes the sum.
struct Fnv {
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t word = 0; // the bytes gathered towards the next word
    int gathered = 0;

    void mix(std::uint64_t w) { hash = (hash ^ w) * 1099511628211ull; }
    void gather(unsigned char byte) {
        word |= std::uint64_t(byte) << (8 * gathered);
        if (++gathered < 8) return;
        mix(word);
        word = 0;
        gathered = 0;
    }
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i < size && gathered != 0; ++i)
            gather(bytes[i]);
        for (; i + 8 <= size; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes + i, 8);
            mix(w);
        }
        for (; i < size; ++i)
            gather(bytes[i]);
    }
    std::uint64_t value() const { return gathered ? (hash ^ word) * 1099511628211ull : hash; }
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

// Reads the file by its size straight into the blobs, summing the payload as it goes; every
// read checks what is left, so a short or damaged file fails instead of overrunning.
struct Reader {
    std::ifstream& in;
    std::uint64_t left; // bytes of the file not yet read
    Fnv* sum = nullptr; // the checksum of what is read, once the header is past
    bool ok = true;

    bool take(void* to, std::uint64_t size) {
        if (!ok || left < size || !in.read(static_cast<char*>(to), std::streamsize(size))) return ok = false;
        left -= size;
        if (sum) sum->add(to, std::size_t(size));
        return true;
    }
    template <class T> T get() {
        T value{};
        take(&value, sizeof(T));
        return value;
    }
    void getBlobs(std::vector<std::vector<unsigned char>>& blobs) {
        std::uint32_t count = get<std::uint32_t>();
        if (count > std::uint32_t(kMaxTiles)) ok = false;
        for (std::uint32_t i = 0; ok && i < count; ++i) {
            std::uint32_t size = get<std::uint32_t>();
            if (!ok || left < size) {
                ok = false;
                return;
            }
            take(blobs.emplace_back(size).data(), size);
        }
    }
};

std::vector<unsigned char> payloadOf(const NavMeshData& data) {
    const NavMeshMeasures& m = data.measures;
    Writer w;
    w.put(m.origin);
    w.put(m.cellSize);
    w.put(m.cellHeight);
    w.put(std::int32_t(m.tileSize));
    w.put(m.agentRadius);
    w.put(m.agentHeight);
    w.put(m.agentClimb);
    w.put(std::int32_t(m.maxTiles));
    w.putBlobs(data.layers);
    w.putBlobs(data.tiles);
    return std::move(w.bytes);
}

// The file's measures must be the ones the settings bake: a file made for other settings
// or damaged past its checksum must not reach Detour.
bool matches(const NavMeshData& data, const NavMeshSettings& settings) {
    const NavMeshMeasures& m = data.measures;
    const NavMeshMeasures baked = NavMeshMeasures::of(settings, m.origin);
    bool powerOfTwo = m.maxTiles > 0 && (m.maxTiles & (m.maxTiles - 1)) == 0;
    return math::isFinite(m.origin) && m.cellSize == baked.cellSize && m.cellHeight == baked.cellHeight &&
           m.tileSize == baked.tileSize && m.agentRadius == baked.agentRadius &&
           m.agentHeight == baked.agentHeight && m.agentClimb == baked.agentClimb && powerOfTwo &&
           m.maxTiles <= kMaxTiles && std::size_t(m.maxTiles) >= data.layers.size() &&
           data.tiles.size() <= std::size_t(m.maxTiles);
}

bool readPayload(Reader& r, NavMeshData& out) {
    NavMeshMeasures& m = out.measures;
    m.origin = r.get<Vector3>();
    m.cellSize = r.get<float>();
    m.cellHeight = r.get<float>();
    m.tileSize = r.get<std::int32_t>();
    m.agentRadius = r.get<float>();
    m.agentHeight = r.get<float>();
    m.agentClimb = r.get<float>();
    m.maxTiles = r.get<std::int32_t>();
    r.getBlobs(out.layers);
    r.getBlobs(out.tiles);
    return r.ok && r.left == 0 && m.maxTiles >= int(out.layers.size()) && !out.layers.empty();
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
    return h.value();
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
    Reader r{in, size};
    char magic[4];
    r.take(magic, sizeof magic);
    std::uint32_t version = r.get<std::uint32_t>();
    std::uint64_t storedKey = r.get<std::uint64_t>();
    std::uint64_t checksum = r.get<std::uint64_t>();
    if (!r.ok || std::memcmp(magic, kMagic, 4) != 0 || version != kFormatVersion || storedKey != key) {
        return NavCacheRead::Damaged;
    }
    Fnv sum;
    r.sum = &sum;
    NavMeshData data;
    if (!readPayload(r, data) || sum.value() != checksum || !matches(data, settings) || !tilesHold(data))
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
    w.put(h.value());
    w.bytes.insert(w.bytes.end(), payload.begin(), payload.end());

    return writeFileAtomically(file, std::string(w.bytes.begin(), w.bytes.end()));
}

} // namespace engine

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
constexpr std::uint32_t kFormatVersion = 3;
// Detour's tile references hold 14 bits of tile index.
constexpr int kMaxTiles = 1 << 14;
// Tested before the file is loaded, so it caps the memory a read can take.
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
        const auto* at = static_cast<const unsigned char*>(data);
        const auto* end = at + size;
        for (; at != end && gathered != 0; ++at)
            gather(*at);
        for (const auto* words = at + (end - at) / 8 * 8; at != words; at += 8) {
            std::uint64_t w;
            std::memcpy(&w, at, 8);
            mix(w);
        }
        for (; at != end; ++at)
            gather(*at);
    }
    std::uint64_t value() const { return gathered ? (hash ^ word) * 1099511628211ull : hash; }
    template <class T> void add(const T& value) { add(&value, sizeof(T)); }
    template <class T> void addAll(const std::vector<T>& values) {
        add(values.size());
        add(values.data(), values.size() * sizeof(T));
    }
};

// The file: the header (magic, version, key, checksum), then the payload: the measures, the
// layer and tile counts, every layer's and tile's size, and their bytes. The sizes come
// before the bytes so that a file whose sizes do not add up is refused on its first bytes.
struct Writer {
    std::vector<unsigned char> bytes;
    template <class T> void put(const T& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void putSizes(const std::vector<std::vector<unsigned char>>& blobs) {
        for (const auto& blob : blobs)
            put(std::uint32_t(blob.size()));
    }
    void putBytes(const std::vector<std::vector<unsigned char>>& blobs) {
        for (const auto& blob : blobs)
            bytes.insert(bytes.end(), blob.begin(), blob.end());
    }
};

// Reads the file by its size straight into the layers and tiles, summing the payload as it
// goes; every read checks what is left, so a short or damaged file fails instead of overrunning.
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
    void getBlobs(const std::uint32_t* sizes, std::uint32_t count,
                  std::vector<std::vector<unsigned char>>& blobs) {
        blobs.reserve(count);
        for (std::uint32_t i = 0; ok && i < count; ++i)
            take(blobs.emplace_back(sizes[i]).data(), sizes[i]);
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
    w.put(std::uint32_t(data.layers.size()));
    w.put(std::uint32_t(data.tiles.size()));
    w.putSizes(data.layers);
    w.putSizes(data.tiles);
    w.putBytes(data.layers);
    w.putBytes(data.tiles);
    return std::move(w.bytes);
}

// The file's measures must be the ones the settings bake: a file made for other settings
// or damaged past its checksum must not reach Detour.
bool matches(const NavMeshMeasures& m, std::size_t layers, std::size_t tiles,
             const NavMeshSettings& settings) {
    const NavMeshMeasures baked = NavMeshMeasures::of(settings, m.origin);
    bool powerOfTwo = m.maxTiles > 0 && (m.maxTiles & (m.maxTiles - 1)) == 0;
    return math::isFinite(m.origin) && m.cellSize == baked.cellSize && m.cellHeight == baked.cellHeight &&
           m.tileSize == baked.tileSize && m.agentRadius == baked.agentRadius &&
           m.agentHeight == baked.agentHeight && m.agentClimb == baked.agentClimb && powerOfTwo &&
           m.maxTiles <= kMaxTiles && layers > 0 && std::size_t(m.maxTiles) >= layers &&
           tiles <= std::size_t(m.maxTiles);
}

NavMeshMeasures readMeasures(Reader& r) {
    NavMeshMeasures m;
    m.origin = r.get<Vector3>();
    m.cellSize = r.get<float>();
    m.cellHeight = r.get<float>();
    m.tileSize = r.get<std::int32_t>();
    m.agentRadius = r.get<float>();
    m.agentHeight = r.get<float>();
    m.agentClimb = r.get<float>();
    m.maxTiles = r.get<std::int32_t>();
    return m;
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
    // Padded to 16 hex digits: key 0x2a gives 000000000000002a.navmesh.
    return folder / fmt::format("{:016x}.navmesh", key);
}

// The cheap checks come first (the header, the measures, the counts and sizes), so a file
// cut short, grown or miscounted is refused before its layers and tiles are read or summed.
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
    data.measures = readMeasures(r);
    const std::uint32_t layers = r.get<std::uint32_t>();
    const std::uint32_t tiles = r.get<std::uint32_t>();
    if (!r.ok || !matches(data.measures, layers, tiles, settings) || r.left < 4ull * (layers + tiles))
        return NavCacheRead::Damaged;
    std::vector<std::uint32_t> sizes(layers + tiles);
    r.take(sizes.data(), 4ull * sizes.size());
    std::uint64_t bytes = 0;
    for (std::uint32_t blob : sizes)
        bytes += blob;
    if (!r.ok || bytes != r.left) return NavCacheRead::Damaged;
    r.getBlobs(sizes.data(), layers, data.layers);
    r.getBlobs(sizes.data() + layers, tiles, data.tiles);
    if (!r.ok || sum.value() != checksum || !tilesHold(data)) return NavCacheRead::Damaged;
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

/*
 * Refuses a layer or mesh tile whose bytes disagree with its own header, before Detour walks them.
 * The checks go from the outside in, and each leans on the ones before it: the size must hold the
 * header, the header's counts must add up to exactly the buffer's size, and only then are records
 * copied out at offsets worked out from those counts. The first failure ends a check and its
 * reason goes back to the caller; nothing is changed and no state is kept between calls.
 */
#include "engine/nav/NavTileCheck.h"

#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Detour's sections start on four-byte boundaries.
constexpr std::uint64_t align4(std::uint64_t size) {
    // Sizes round up to the next multiple of four: 5 becomes 8, while 8 stays 8.
    return (size + 3) & ~std::uint64_t(3);
}

// The index-th record of type T in the section that starts at offset, copied out, so an odd
// layout can never be read through a misaligned pointer.
template <class T>
T recordAt(const std::vector<unsigned char>& bytes, std::uint64_t offset, std::uint64_t index) {
    // There is no bounds check here: the caller must already know that the record ends inside
    // bytes.
    T value;
    std::memcpy(&value, bytes.data() + offset + index * sizeof(T), sizeof(T));
    return value;
}

// Infinities and NaN fail, and so does a box turned inside out; equal ends pass, so a flat box is
// accepted.
bool finiteBox(const float* lo, const float* hi) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(lo[axis]) || !std::isfinite(hi[axis]) || lo[axis] > hi[axis]) return false;
    }
    return true;
}

bool finiteFloats(const std::vector<unsigned char>& bytes, std::uint64_t offset, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!std::isfinite(recordAt<float>(bytes, offset, i))) return false;
    }
    return true;
}

// The sections of a mesh tile, in Detour's order; each offset is where its section starts.
struct TileLayout {
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;

    // Each offset is the one before it plus that section's padded size. The counts must not be
    // negative: converted to 64 bits, a negative one becomes huge and can wrap the sum. With
    // counts that fit an int, the 64-bit products and sums cannot overflow.
    explicit TileLayout(const dtMeshHeader& h) {
        verts = align4(sizeof(dtMeshHeader));
        polys = verts + align4(sizeof(float) * 3 * std::uint64_t(h.vertCount));
        links = polys + align4(sizeof(dtPoly) * std::uint64_t(h.polyCount));
        detailMeshes = links + align4(sizeof(dtLink) * std::uint64_t(h.maxLinkCount));
        detailVerts = detailMeshes + align4(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount));
        detailTris = detailVerts + align4(sizeof(float) * 3 * std::uint64_t(h.detailVertCount));
        bvTree = detailTris + align4(4 * std::uint64_t(h.detailTriCount));
        offMesh = bvTree + align4(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount));
        end = offMesh + align4(sizeof(dtOffMeshConnection) * std::uint64_t(h.offMeshConCount));
    }
};

std::string checkHeader(const dtMeshHeader& h, std::size_t size) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "not a tile of this Detour";
    // This comes before TileLayout is built below, which needs counts of zero or more.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (count < 0) return "a negative count";
    }
    if (h.polyCount == 0 || h.maxLinkCount == 0) return "no polygons or no links";
    if (h.offMeshConCount != 0) return "off-mesh connections";
    // checkNavTile reads polygon p and detail mesh p with one index, so the two arrays must be
    // equally long.
    if (h.detailMeshCount != h.polyCount) return "a detail mesh count other than its polygons'";
    // Equality puts every section inside the buffer, which is what lets the later checks call
    // recordAt for any index below a section's count.
    if (TileLayout(h).end != size) return "its sections do not fill it";
    if (!finiteBox(h.bmin, h.bmax)) return "bounds that are not a finite box";
    // Queries turn offsets in the box into 16-bit tree coordinates.
    bool quantized = std::isfinite(h.bvQuantFactor) && h.bvQuantFactor > 0.0f;
    // The widest offset on each axis, scaled, must stay below 65535: a side of 40 with a factor of
    // 5 gives 200 and passes. A product that overflows to infinity fails the comparison too.
    for (int axis = 0; quantized && axis < 3; ++axis)
        quantized = (h.bmax[axis] - h.bmin[axis]) * h.bvQuantFactor < 65535.0f;
    return quantized ? std::string() : "a tree scale that does not fit its box";
}

std::string checkPolygon(const dtMeshHeader& h, const dtPoly& poly, const dtPolyDetail& detail,
                         const std::vector<unsigned char>& tile, const TileLayout& at) {
    if (poly.getType() != DT_POLYTYPE_GROUND) return "an off-mesh polygon";
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
        return "a polygon of too few or many sides";
    for (int j = 0; j < poly.vertCount; ++j) {
        if (poly.verts[j] >= h.vertCount) return "a polygon vertex out of range";
        // Neighbours within the tile are stored as index plus one, with 0 for none, so a value
        // equal to polyCount names the last polygon and is valid. Edges marked DT_EXT_LINK lead to
        // other tiles and hold no polygon index.
        bool inner = poly.neis[j] != 0 && !(poly.neis[j] & DT_EXT_LINK);
        if (inner && poly.neis[j] > h.polyCount) return "a neighbour out of range";
    }
    // The sums are made in 64 bits because a base near the top of 32 bits would wrap to a small
    // number and pass.
    if (std::uint64_t(detail.vertBase) + detail.vertCount > std::uint64_t(h.detailVertCount) ||
        std::uint64_t(detail.triBase) + detail.triCount > std::uint64_t(h.detailTriCount))
        return "a detail mesh out of range";
    for (std::uint64_t t = detail.triBase; t < std::uint64_t(detail.triBase) + detail.triCount; ++t) {
        for (std::uint64_t k = 0; k < 3; ++k) {
            // A detail triangle takes four bytes, of which the first three are vertex indices.
            // They count the polygon's own vertices first and its detail vertices after them: with
            // 4 sides and 2 detail vertices, 0 to 5 are valid.
            if (recordAt<unsigned char>(tile, at.detailTris, t * 4 + k) >= poly.vertCount + detail.vertCount)
                return "a detail triangle vertex out of range";
        }
    }
    return {};
}

std::string checkTree(const dtMeshHeader& h, const std::vector<unsigned char>& tile, const TileLayout& at) {
    for (std::int64_t n = 0; n < h.bvNodeCount; ++n) {
        // Held in 64 bits so that negating the lowest int cannot overflow. In a tree of 10 nodes,
        // node 4 may hold -6, which skips to 10, the end, but not -7.
        std::int64_t i = recordAt<dtBVNode>(tile, at.bvTree, std::uint64_t(n)).i;
        // A leaf names a polygon; an inner node skips its subtree, which ends inside the tree.
        if (i >= 0 ? i >= h.polyCount : -i > h.bvNodeCount - n) return "a tree node out of range";
    }
    return {};
}

} // namespace

std::string checkNavLayer(const std::vector<unsigned char>& layer) {
    const std::uint64_t headerSize = align4(sizeof(dtTileCacheLayerHeader));
    if (layer.size() < headerSize) return "shorter than its header";
    auto h = recordAt<dtTileCacheLayerHeader>(layer, 0, 0);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION)
        return "not a layer of this Detour";
    if (!finiteBox(h.bmin, h.bmax)) return "bounds that are not a finite box";
    const int w = h.width, d = h.height;
    // Each cell has one byte in each of three arrays, so a 4 by 3 layer needs 36 bytes after the
    // padded header.
    if (w == 0 || d == 0 || layer.size() != headerSize + 3 * std::uint64_t(w * d))
        return "its cells do not fill it";
    // Detour steps to a connected neighbour without looking at the grid's edge. Only the
    // cells on the edge can lead off it; they are looked at in the grid's order.
    const unsigned char* cons = layer.data() + headerSize + 2 * std::uint64_t(w * d);
    for (int y = 0; y < d; ++y) {
        // The first and last rows are read in full, the others only at both ends: with w of 5 the
        // step is 4, giving x of 0 and 4. The max keeps the step from being 0, and the loop from
        // never ending, when w is 1.
        const int step = y == 0 || y == d - 1 ? 1 : std::max(1, w - 1);
        for (int x = 0; x < w; x += step) {
            unsigned c = cons[x + y * w] & 0xfu;
            // Bits 1, 2, 4 and 8 lead to x - 1, y + 1, x + 1 and y - 1.
            bool off = ((c & 1) && x == 0) || ((c & 2) && y == d - 1) || ((c & 4) && x == w - 1) ||
                       ((c & 8) && y == 0);
            if (off) return fmt::format("cell ({}, {}) connects off the grid", x, y);
        }
    }
    return {};
}

std::string checkNavTile(const std::vector<unsigned char>& tile) {
    if (tile.size() < align4(sizeof(dtMeshHeader))) return "shorter than its header";
    auto h = recordAt<dtMeshHeader>(tile, 0, 0);
    if (std::string why = checkHeader(h, tile.size()); !why.empty()) return why;
    // The layout can be relied on only now that checkHeader has accepted the counts.
    TileLayout at(h);
    if (!finiteFloats(tile, at.verts, 3 * std::uint64_t(h.vertCount)) ||
        !finiteFloats(tile, at.detailVerts, 3 * std::uint64_t(h.detailVertCount)))
        return "a vertex that is not finite";
    for (std::uint64_t p = 0; p < std::uint64_t(h.polyCount); ++p) {
        std::string why = checkPolygon(h, recordAt<dtPoly>(tile, at.polys, p),
                                       recordAt<dtPolyDetail>(tile, at.detailMeshes, p), tile, at);
        if (!why.empty()) return fmt::format("polygon {}: {}", p, why);
    }
    return checkTree(h, tile, at);
}

} // namespace engine

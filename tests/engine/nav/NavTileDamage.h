#pragma once
// Damages to a baked layer or mesh tile that Detour could not read safely, each but two (a
// tree of one leaf, the unchanged tile) to be refused by the cache's tile checks. The cache's
// tests write each into a file; the fuzz target's crafted seeds are the same damages.
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace navtest {

using Bytes = std::vector<unsigned char>;

template <class T> T& recordIn(Bytes& bytes, std::size_t offset) {
    return *reinterpret_cast<T*>(bytes.data() + offset);
}

// Where Detour's sections of a mesh tile start.
struct Sections {
    std::size_t polys, detailMeshes, detailTris, bvTree;
    explicit Sections(const Bytes& tile) {
        auto align4 = [](std::size_t n) { return (n + 3) / 4 * 4; };
        const auto& h = *reinterpret_cast<const dtMeshHeader*>(tile.data());
        polys = align4(sizeof(dtMeshHeader)) + align4(12 * std::size_t(h.vertCount));
        std::size_t links = polys + align4(sizeof(dtPoly) * std::size_t(h.polyCount));
        detailMeshes = links + align4(sizeof(dtLink) * std::size_t(h.maxLinkCount));
        std::size_t detailVerts =
            detailMeshes + align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
        detailTris = detailVerts + align4(12 * std::size_t(h.detailVertCount));
        bvTree = detailTris + align4(4 * std::size_t(h.detailTriCount));
    }
};

struct TileDamage {
    const char* name;
    std::function<void(Bytes& layer)> layer; // done to the first layer, if any
    std::function<void(Bytes& tile)> tile;   // done to the first mesh tile, if any
    bool loads = false;

    // The fuzz seed it is written to: "a tile cut short" in "a-tile-cut-short.navmesh", and
    // the tile as baked in "one-tile.navmesh".
    std::string seedName() const {
        if (!layer && !tile) return "one-tile.navmesh";
        std::string file;
        for (const char* c = name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                file += *c;
            else if (*c == ' ' || *c == '-')
                file += '-';
        }
        return file + ".navmesh";
    }
};

inline std::vector<TileDamage> tileDamages() {
    auto header = [](Bytes& t) -> dtMeshHeader& { return recordIn<dtMeshHeader>(t, 0); };
    auto poly = [](Bytes& t) -> dtPoly& { return recordIn<dtPoly>(t, Sections(t).polys); };
    // The baked tiles hold no tree: one node is added at the end, where the tree goes.
    auto treeNode = [header](Bytes& t) -> int& {
        t.resize(t.size() + sizeof(dtBVNode));
        header(t).bvNodeCount = 1;
        return recordIn<dtBVNode>(t, Sections(t).bvTree).i;
    };
    return {
        {"as baked", nullptr, nullptr, true},
        {"a layer cut short", [](Bytes& l) { l.pop_back(); }, nullptr},
        {"a layer of its header alone", [](Bytes& l) { l.resize(sizeof(dtTileCacheLayerHeader)); }, nullptr},
        {"a cell connected off the grid's edge",
         [](Bytes& l) {
             const auto& h = recordIn<dtTileCacheLayerHeader>(l, 0);
             l[l.size() - std::size_t(h.width) * h.height] |= 1; // cell (0, 0) leads to x = -1
         },
         nullptr},
        {"a cell amid the right edge connected off it",
         [](Bytes& l) {
             const auto& h = recordIn<dtTileCacheLayerHeader>(l, 0);
             std::size_t cell = std::size_t(h.width) - 1 + std::size_t(h.height / 2) * h.width;
             l[l.size() - std::size_t(h.width) * h.height + cell] |= 4; // leads to x = width
         },
         nullptr},
        {"a tile cut short", nullptr, [](Bytes& t) { t.resize(t.size() - 4); }},
        {"counts past the tile's size", nullptr, [header](Bytes& t) { header(t).detailTriCount += 64; }},
        {"a negative vertex count", nullptr, [header](Bytes& t) { header(t).vertCount = -1; }},
        {"an off-mesh connection", nullptr, [header](Bytes& t) { header(t).offMeshConCount = 1; }},
        {"no links", nullptr, [header](Bytes& t) { header(t).maxLinkCount = 0; }},
        {"a NaN bound", nullptr, [header](Bytes& t) { header(t).bmax[1] = NAN; }},
        {"a polygon vertex past the vertices", nullptr,
         [header, poly](Bytes& t) { poly(t).verts[0] = (unsigned short)header(t).vertCount; }},
        {"a neighbour past the polygons", nullptr,
         [header, poly](Bytes& t) { poly(t).neis[0] = (unsigned short)(header(t).polyCount + 1); }},
        {"a polygon of seven sides", nullptr, [poly](Bytes& t) { poly(t).vertCount = 7; }},
        {"a detail mesh past its vertices", nullptr,
         [header](Bytes& t) {
             recordIn<dtPolyDetail>(t, Sections(t).detailMeshes).vertBase =
                 unsigned(header(t).detailVertCount);
             recordIn<dtPolyDetail>(t, Sections(t).detailMeshes).vertCount = 1;
         }},
        {"a detail triangle naming a vertex it lacks", nullptr,
         [](Bytes& t) { t[Sections(t).detailTris] = 250; }},
        {"a tree of one leaf", nullptr, [treeNode](Bytes& t) { treeNode(t) = 0; }, true},
        {"a tree leaf naming a missing polygon", nullptr,
         [header, treeNode](Bytes& t) { treeNode(t) = header(t).polyCount; }},
        {"a tree that skips past its end", nullptr, [treeNode](Bytes& t) { treeNode(t) = -2; }},
    };
}

} // namespace navtest

#pragma once
// The path search over the mesh's polygons: the same A* as Detour's dtNavMeshQuery::findPath,
// giving the same polygons and status for the same filter and node budget, down to how ties
// come out of the open list, but over tables built once for each tile: every polygon's links
// in Detour's order with the neighbour's indices, the portal and the edge midpoint Detour
// would compute for them, and nodes found by those indices instead of a hash. The corners of
// a path are Detour's findStraightPath's over the same portals. The tables follow the mesh:
// after a tile is put in or taken out, the tiles around it are read again (refreshAround()).
// The mesh has no off-mesh links. Internal to the navigation module.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <vector>

namespace engine {

class NavSearch {
public:
    // The query and its mesh outlive the search; at most maxNodes nodes are visited, as a
    // Detour query initialised with maxNodes would.
    NavSearch(const dtNavMeshQuery& query, int maxNodes);

    // Reads again the tiles of every layer at tile (x, y) and its eight neighbours, whose
    // links to it changed when a tile there was put in or taken out.
    void refreshAround(int x, int y);

    // Polygons from start to end, or towards end when it cannot be reached or the nodes run
    // out (the path to the node nearest end, DT_PARTIAL_RESULT, DT_OUT_OF_NODES); at most
    // maxPath of them from the start (DT_BUFFER_TOO_SMALL). Failure for an invalid polygon
    // or a point that is not finite.
    dtStatus findPath(dtPolyRef start, dtPolyRef end, const float* startPos, const float* endPos,
                      const dtQueryFilter& filter, dtPolyRef* path, int* pathCount, int maxPath);

    // The corners from start to end through the polygons, with their flags and polygons, as
    // findStraightPath gives them without crossings: at most maxCount (DT_BUFFER_TOO_SMALL),
    // and up to the last polygon linked to the one before (DT_PARTIAL_RESULT).
    dtStatus straightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                          float* points, unsigned char* flags, dtPolyRef* refs, int* count,
                          int maxCount) const;
    // The corridor's corners as dtPathCorridor::findCorners gives them: its straight path
    // without the corners within a centimetre of its position; their number.
    int corners(const dtPathCorridor& corridor, float* points, unsigned char* flags, dtPolyRef* refs,
                int maxCount) const;

private:
    // Detour keeps one node per polygon and per side of the tile a link crosses into it; each
    // such node has a slot of its own.
    static constexpr int kStates = 4;
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    struct Link {
        dtPolyRef ref;
        std::uint32_t tile; // the neighbour's tile and polygon indices in the mesh
        std::uint32_t poly;
        std::uint32_t slot;   // of the neighbour's node for the tile side crossed
        unsigned short flags; // the neighbour's
        std::uint8_t area;    // the neighbour's
        float mid[3];         // the node's place when this link reaches it first
    };
    struct Portal {
        float left[3];
        float right[3];
    };
    struct Poly {
        std::uint32_t firstLink;
        std::uint32_t endLink;
        std::uint8_t area;
    };
    struct Slot {
        std::uint32_t search; // the search that last gave the slot a node
        std::uint32_t node;
    };
    struct Tile {
        std::vector<Poly> polys;
        std::vector<Link> links;
        std::vector<Portal> portals; // of each link
        std::uint32_t slotBase = 0;  // the tile's kStates slots a polygon in m_slots
        std::uint32_t slotCapacity = 0;
    };
    struct Node {
        float pos[3];
        float toEnd; // the straight distance from pos to the end
        float cost;
        float total;
        std::uint32_t parent; // 1 + the parent's index; 0 for none
        dtPolyRef ref;
        std::uint32_t tile;
        std::uint32_t poly;
        std::uint8_t flags; // DT_NODE_OPEN, DT_NODE_CLOSED; 0 for a node just made
    };

    struct Open {
        float total; // the node's, kept beside it for the heap's comparisons
        std::uint32_t node;
    };

    void refreshAll();
    void reserveSlots(int tileIndex);
    void read(int tileIndex);
    Link link(const dtMeshTile& tile, const dtPoly& poly, const dtLink& link, Portal& portal) const;
    const Portal* portal(dtPolyRef from, dtPolyRef to) const;
    void begin();
    // The node of the polygon reached across the side, made if need be; kNone when the
    // nodes have run out.
    std::uint32_t node(dtPolyRef ref, std::uint32_t tile, std::uint32_t poly, std::uint32_t slot);
    void expand(std::uint32_t best, dtPolyRef end, const float* endPos, const dtQueryFilter& filter,
                std::uint32_t& lastBest, float& lastBestCost, bool& outOfNodes);
    void push(std::uint32_t node);
    std::uint32_t pop();
    void bubbleUp(std::uint32_t i, Open open);
    void trickleDown(std::uint32_t i, Open open);
    dtStatus pathTo(std::uint32_t node, dtPolyRef* path, int* pathCount, int maxPath) const;

    const dtNavMeshQuery& m_query;
    const dtNavMesh& m_mesh;
    std::vector<Tile> m_tiles; // by the tile's index in the mesh
    std::vector<Slot> m_slots;
    std::vector<Node> m_nodes;
    std::uint32_t m_nodeCount = 0;
    std::vector<Open> m_heap;
    std::uint32_t m_heapSize = 0;
    std::uint32_t m_search = 0;
};

} // namespace engine

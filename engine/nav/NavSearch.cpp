#include "engine/nav/NavSearch.h"

#include <DetourCommon.h>
#include <DetourNode.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
// Detour's heuristic: the straight distance to the goal, a little under.
constexpr float kHeuristicScale = 0.999f;
} // namespace

NavSearch::NavSearch(const dtNavMeshQuery& query, int maxNodes)
    : m_query(query), m_mesh(*query.getAttachedNavMesh()), m_tiles(std::size_t(m_mesh.getMaxTiles())),
      m_nodes(std::size_t(maxNodes)), m_heap(std::size_t(maxNodes)) {
    refreshAll();
}

void NavSearch::refreshAll() {
    for (int i = 0; i < m_mesh.getMaxTiles(); ++i) {
        reserveSlots(i);
    }
    for (int i = 0; i < m_mesh.getMaxTiles(); ++i) {
        read(i);
    }
}

// The links into a tile name its slots, so the tiles around are read once its slots are known.
void NavSearch::refreshAround(int x, int y) {
    std::vector<int> around;
    for (int i = 0; i < m_mesh.getMaxTiles(); ++i) {
        const dtMeshHeader* header = m_mesh.getTile(i)->header;
        if (!header || (std::abs(header->x - x) <= 1 && std::abs(header->y - y) <= 1)) around.push_back(i);
    }
    for (int i : around) {
        reserveSlots(i);
    }
    for (int i : around) {
        read(i);
    }
}

// A tile that grows past its slots takes new ones at the end; its old ones are left unused.
void NavSearch::reserveSlots(int index) {
    Tile& tile = m_tiles[std::size_t(index)];
    const dtMeshHeader* header = m_mesh.getTile(index)->header;
    const std::uint32_t needed = header ? std::uint32_t(header->polyCount * kStates) : 0;
    if (needed <= tile.slotCapacity) return;
    tile.slotBase = std::uint32_t(m_slots.size());
    tile.slotCapacity = needed;
    m_slots.resize(m_slots.size() + needed, Slot{0, 0});
}

// The polygons' links in the order Detour walks them; links to nothing are left out, as
// the search skips them.
void NavSearch::read(int index) {
    Tile& out = m_tiles[std::size_t(index)];
    out.polys.clear();
    out.links.clear();
    out.portals.clear();
    const dtMeshTile& tile = *m_mesh.getTile(index);
    for (int p = 0; tile.header && p < tile.header->polyCount; ++p) {
        const dtPoly& poly = tile.polys[p];
        Poly entry{std::uint32_t(out.links.size()), 0, poly.getArea()};
        for (unsigned i = poly.firstLink; i != DT_NULL_LINK; i = tile.links[i].next) {
            if (!tile.links[i].ref) continue;
            out.portals.emplace_back();
            out.links.push_back(link(tile, poly, tile.links[i], out.portals.back()));
        }
        entry.endLink = std::uint32_t(out.links.size());
        out.polys.push_back(entry);
    }
}

// The portal is the edge of the polygon's first link to the neighbour, clamped to the link's
// part of it on a tile border, and the node's place its middle, in Detour's arithmetic.
NavSearch::Link NavSearch::link(const dtMeshTile& tile, const dtPoly& poly, const dtLink& link,
                                Portal& portal) const {
    const dtMeshTile* neighbourTile = nullptr;
    const dtPoly* neighbour = nullptr;
    m_mesh.getTileAndPolyByRefUnsafe(link.ref, &neighbourTile, &neighbour);
    const std::uint32_t tileIndex = m_mesh.decodePolyIdTile(link.ref),
                        polyIndex = m_mesh.decodePolyIdPoly(link.ref);
    const std::uint32_t state = link.side == 0xff ? 0 : link.side >> 1;
    Link out{link.ref,
             tileIndex,
             polyIndex,
             m_tiles[tileIndex].slotBase + polyIndex * kStates + state,
             neighbour->flags,
             neighbour->getArea(),
             {}};
    const dtLink* first = &link;
    for (unsigned i = poly.firstLink; i != DT_NULL_LINK; i = tile.links[i].next) {
        if (tile.links[i].ref == link.ref) {
            first = &tile.links[i];
            break;
        }
    }
    const float* v0 = &tile.verts[poly.verts[first->edge] * 3];
    const float* v1 = &tile.verts[poly.verts[(first->edge + 1) % int(poly.vertCount)] * 3];
    dtVcopy(portal.left, v0);
    dtVcopy(portal.right, v1);
    if (first->side != 0xff && (first->bmin != 0 || first->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        dtVlerp(portal.left, v0, v1, first->bmin * s);
        dtVlerp(portal.right, v0, v1, first->bmax * s);
    }
    for (int k = 0; k < 3; ++k) {
        out.mid[k] = (portal.left[k] + portal.right[k]) * 0.5f;
    }
    return out;
}

dtStatus NavSearch::findPath(dtPolyRef start, dtPolyRef end, const float* startPos, const float* endPos,
                             const dtQueryFilter& filter, dtPolyRef* path, int* pathCount, int maxPath) {
    *pathCount = 0;
    if (!m_mesh.isValidPolyRef(start) || !m_mesh.isValidPolyRef(end) || !dtVisfinite(startPos) ||
        !dtVisfinite(endPos) || maxPath <= 0) {
        return DT_FAILURE | DT_INVALID_PARAM;
    }
    if (start == end) {
        path[0] = start;
        *pathCount = 1;
        return DT_SUCCESS;
    }
    begin();
    const std::uint32_t startTile = m_mesh.decodePolyIdTile(start),
                        startPoly = m_mesh.decodePolyIdPoly(start);
    std::uint32_t first =
        node(start, startTile, startPoly, m_tiles[startTile].slotBase + startPoly * kStates);
    Node& origin = m_nodes[first];
    dtVcopy(origin.pos, startPos);
    origin.toEnd = dtVdist(startPos, endPos);
    origin.total = origin.toEnd * kHeuristicScale;
    origin.flags = DT_NODE_OPEN;
    push(first);
    std::uint32_t lastBest = first;
    float lastBestCost = origin.total;
    bool outOfNodes = false;
    while (m_heapSize > 0) {
        std::uint32_t best = pop();
        m_nodes[best].flags = (m_nodes[best].flags & ~DT_NODE_OPEN) | DT_NODE_CLOSED;
        if (m_nodes[best].ref == end) {
            lastBest = best;
            break;
        }
        expand(best, end, endPos, filter, lastBest, lastBestCost, outOfNodes);
    }
    dtStatus status = pathTo(lastBest, path, pathCount, maxPath);
    if (m_nodes[lastBest].ref != end) status |= DT_PARTIAL_RESULT;
    if (outOfNodes) status |= DT_OUT_OF_NODES;
    return status;
}

void NavSearch::begin() {
    m_nodeCount = 0;
    m_heapSize = 0;
    if (++m_search == 0) {
        std::fill(m_slots.begin(), m_slots.end(), Slot{0, 0});
        m_search = 1;
    }
}

std::uint32_t NavSearch::node(dtPolyRef ref, std::uint32_t tile, std::uint32_t poly,
                              std::uint32_t slotIndex) {
    Slot& slot = m_slots[slotIndex];
    if (slot.search == m_search) return slot.node;
    if (m_nodeCount == m_nodes.size()) return kNone;
    slot = Slot{m_search, m_nodeCount};
    m_nodes[m_nodeCount] = Node{{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0, ref, tile, poly, 0};
    return m_nodeCount++;
}

// Detour's step from the best open node to each neighbour the filter lets through, with its
// costs summed in the same order and its rules for the goal, reopened nodes and the node
// nearest the goal. A node's place, and so its distance to the end, is set when it is made.
void NavSearch::expand(std::uint32_t bestIndex, dtPolyRef end, const float* endPos,
                       const dtQueryFilter& filter, std::uint32_t& lastBest, float& lastBestCost,
                       bool& outOfNodes) {
    const Node& best = m_nodes[bestIndex];
    const dtPolyRef parentRef = best.parent ? m_nodes[best.parent - 1].ref : 0;
    const Tile& tile = m_tiles[best.tile];
    const Poly& poly = tile.polys[best.poly];
    const float areaCost = filter.getAreaCost(poly.area);
    const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
    for (std::uint32_t l = poly.firstLink; l < poly.endLink; ++l) {
        const Link& link = tile.links[l];
        if (link.ref == parentRef || !(link.flags & include) || (link.flags & exclude)) continue;
        std::uint32_t index = node(link.ref, link.tile, link.poly, link.slot);
        if (index == kNone) {
            outOfNodes = true;
            continue;
        }
        Node& next = m_nodes[index];
        if (next.flags == 0) {
            dtVcopy(next.pos, link.mid);
            next.toEnd = dtVdist(next.pos, endPos);
        }
        const float curCost = dtVdist(best.pos, next.pos) * areaCost;
        float cost = 0.0f, heuristic = 0.0f;
        if (link.ref == end) {
            cost = best.cost + curCost + next.toEnd * filter.getAreaCost(link.area);
        } else {
            cost = best.cost + curCost;
            heuristic = next.toEnd * kHeuristicScale;
        }
        const float total = cost + heuristic;
        if ((next.flags & (DT_NODE_OPEN | DT_NODE_CLOSED)) && total >= next.total) continue;
        next.parent = bestIndex + 1;
        next.flags &= std::uint8_t(~DT_NODE_CLOSED);
        next.cost = cost;
        next.total = total;
        if (next.flags & DT_NODE_OPEN) {
            std::uint32_t at = 0;
            while (m_heap[at].node != index) {
                ++at;
            }
            bubbleUp(at, Open{total, index});
        } else {
            next.flags |= DT_NODE_OPEN;
            push(index);
        }
        if (heuristic < lastBestCost) {
            lastBestCost = heuristic;
            lastBest = index;
        }
    }
}

// The open list is Detour's binary heap, moved the same way so that equal totals come out in
// the same order. A node made cheaper is looked for in it, as Detour does: that is rare, and
// cheaper than keeping each node's place at every move.
void NavSearch::push(std::uint32_t node) {
    ++m_heapSize;
    bubbleUp(m_heapSize - 1, Open{m_nodes[node].total, node});
}

std::uint32_t NavSearch::pop() {
    std::uint32_t top = m_heap[0].node;
    --m_heapSize;
    trickleDown(0, m_heap[m_heapSize]);
    return top;
}

void NavSearch::bubbleUp(std::uint32_t i, Open open) {
    while (i > 0) {
        std::uint32_t parent = (i - 1) / 2;
        if (!(m_heap[parent].total > open.total)) break;
        m_heap[i] = m_heap[parent];
        i = parent;
    }
    m_heap[i] = open;
}

// Down along the cheaper child to a leaf, then up again, as Detour does.
void NavSearch::trickleDown(std::uint32_t i, Open open) {
    std::uint32_t child = i * 2 + 1;
    while (child < m_heapSize) {
        if (child + 1 < m_heapSize && m_heap[child].total > m_heap[child + 1].total) ++child;
        m_heap[i] = m_heap[child];
        i = child;
        child = i * 2 + 1;
    }
    bubbleUp(i, open);
}

// A path too long for the buffer keeps its first polygons.
dtStatus NavSearch::pathTo(std::uint32_t node, dtPolyRef* path, int* pathCount, int maxPath) const {
    int length = 0;
    for (std::uint32_t n = node + 1; n; n = m_nodes[n - 1].parent) {
        ++length;
    }
    std::uint32_t n = node + 1;
    for (int skip = length; skip > maxPath; --skip) {
        n = m_nodes[n - 1].parent;
    }
    const int written = std::min(length, maxPath);
    for (int i = written - 1; i >= 0; --i) {
        path[i] = m_nodes[n - 1].ref;
        n = m_nodes[n - 1].parent;
    }
    *pathCount = written;
    return length > maxPath ? DT_SUCCESS | DT_BUFFER_TOO_SMALL : DT_SUCCESS;
}

// Corners ---------------------------------------------------------------------------------

namespace {

// The path's corners as they are written: a corner at the last one's place only takes its
// flags and polygon. DT_IN_PROGRESS while there is room and the end is not written.
struct CornerList {
    float* points;
    unsigned char* flags;
    dtPolyRef* refs;
    int* count;
    int maxCount;

    dtStatus append(const float* point, unsigned char flag, dtPolyRef ref) {
        if (*count > 0 && dtVequal(&points[(*count - 1) * 3], point)) {
            if (flags) flags[*count - 1] = flag;
            if (refs) refs[*count - 1] = ref;
            return DT_IN_PROGRESS;
        }
        dtVcopy(&points[*count * 3], point);
        if (flags) flags[*count] = flag;
        if (refs) refs[*count] = ref;
        ++*count;
        if (*count >= maxCount) return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
        return flag == DT_STRAIGHTPATH_END ? DT_SUCCESS : DT_IN_PROGRESS;
    }
    dtStatus full() const { return *count >= maxCount ? DT_BUFFER_TOO_SMALL : 0; }
};

// Detour's funnel: an apex and each side's corner, with the index of the portal it is on and
// the polygon beyond (0 past the end). A side that would cross the other turns the path at the
// other's corner, and the walk starts again after it.
struct Funnel {
    struct Side {
        float corner[3];
        int index;
        dtPolyRef beyond;
        void set(const float* point, int at, dtPolyRef next) {
            dtVcopy(corner, point);
            index = at;
            beyond = next;
        }
    };
    float apex[3];
    Side left, right;

    Funnel(const float* start, dtPolyRef first) {
        dtVcopy(apex, start);
        left.set(start, 0, first);
        right.set(start, 0, first);
    }
    // The sides close on the new apex and keep the polygons beyond them.
    dtStatus turnAt(const Side& side, CornerList& out, int& i) {
        dtVcopy(apex, side.corner);
        const int at = side.index;
        dtStatus status = out.append(apex, side.beyond ? 0 : DT_STRAIGHTPATH_END, side.beyond);
        left.set(apex, at, left.beyond);
        right.set(apex, at, right.beyond);
        i = at;
        return status;
    }
};

} // namespace

// The portal of the first link from one polygon to the next; null when there is none, as for
// a next polygon no longer in the mesh. The first polygon is in the mesh: the walk checks the
// path's first and reaches each other one through a link, and links name only polygons in it.
const NavSearch::Portal* NavSearch::portal(dtPolyRef from, dtPolyRef to) const {
    const Tile& tile = m_tiles[m_mesh.decodePolyIdTile(from)];
    const Poly& poly = tile.polys[m_mesh.decodePolyIdPoly(from)];
    for (std::uint32_t l = poly.firstLink; l < poly.endLink; ++l) {
        if (tile.links[l].ref == to) return &tile.portals[l];
    }
    return nullptr;
}

// Detour's funnel over the portals, then the end.
dtStatus NavSearch::straightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                 int pathSize, float* points, unsigned char* flags, dtPolyRef* refs,
                                 int* count, int maxCount) const {
    *count = 0;
    if (!dtVisfinite(startPos) || !dtVisfinite(endPos) || !path || pathSize <= 0 || !path[0] ||
        maxCount <= 0) {
        return DT_FAILURE | DT_INVALID_PARAM;
    }
    float start[3], end[3];
    if (dtStatusFailed(m_query.closestPointOnPolyBoundary(path[0], startPos, start)) ||
        dtStatusFailed(m_query.closestPointOnPolyBoundary(path[pathSize - 1], endPos, end))) {
        return DT_FAILURE | DT_INVALID_PARAM;
    }
    CornerList out{points, flags, refs, count, maxCount};
    dtStatus status = out.append(start, DT_STRAIGHTPATH_START, path[0]);
    if (status != DT_IN_PROGRESS) return status;
    Funnel funnel(start, path[0]);
    for (int i = 0; pathSize > 1 && i < pathSize; ++i) {
        float left[3], right[3];
        if (i + 1 < pathSize) {
            const Portal* next = portal(path[i], path[i + 1]);
            if (!next) {
                // The path is cut after path[i]: it ends at that polygon's point nearest the end.
                if (dtStatusFailed(m_query.closestPointOnPolyBoundary(path[i], endPos, end))) {
                    return DT_FAILURE | DT_INVALID_PARAM;
                }
                out.append(end, 0, path[i]);
                return DT_SUCCESS | DT_PARTIAL_RESULT | out.full();
            }
            dtVcopy(left, next->left);
            dtVcopy(right, next->right);
            float t = 0.0f;
            if (i == 0 && dtDistancePtSegSqr2D(funnel.apex, left, right, t) < dtSqr(0.001f)) continue;
        } else {
            dtVcopy(left, end);
            dtVcopy(right, end);
        }
        const dtPolyRef beyond = i + 1 < pathSize ? path[i + 1] : 0;
        const float* apex = funnel.apex;
        if (dtTriArea2D(apex, funnel.right.corner, right) <= 0.0f) {
            if (!dtVequal(apex, funnel.right.corner) &&
                dtTriArea2D(apex, funnel.left.corner, right) <= 0.0f) {
                if ((status = funnel.turnAt(funnel.left, out, i)) != DT_IN_PROGRESS) return status;
                continue;
            }
            funnel.right.set(right, i, beyond);
        }
        if (dtTriArea2D(apex, funnel.left.corner, left) >= 0.0f) {
            if (!dtVequal(apex, funnel.left.corner) && dtTriArea2D(apex, funnel.right.corner, left) >= 0.0f) {
                if ((status = funnel.turnAt(funnel.right, out, i)) != DT_IN_PROGRESS) return status;
                continue;
            }
            funnel.left.set(left, i, beyond);
        }
    }
    out.append(end, DT_STRAIGHTPATH_END, 0);
    return DT_SUCCESS | out.full();
}

int NavSearch::corners(const dtPathCorridor& corridor, float* points, unsigned char* flags, dtPolyRef* refs,
                       int maxCount) const {
    int count = 0;
    straightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), points,
                 flags, refs, &count, maxCount);
    int passed = 0;
    while (passed < count && dtVdist2DSqr(&points[passed * 3], corridor.getPos()) <= dtSqr(0.01f)) {
        ++passed;
    }
    std::copy(points + passed * 3, points + count * 3, points);
    std::copy(flags + passed, flags + count, flags);
    std::copy(refs + passed, refs + count, refs);
    return count - passed;
}

} // namespace engine

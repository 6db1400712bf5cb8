#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <fmt/format.h>

#include <cstring>

namespace engine {

namespace {

constexpr int kMaxObstacles = 256;
constexpr int kSearchNodes = 4096;

int log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) {
        ++bits;
    }
    return bits;
}

// Detour frees what it is given with dtFree, so it gets copies made with dtAlloc.
unsigned char* detourCopy(const std::vector<unsigned char>& bytes) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// Keeps the polygon point nearest to a point.
struct NearestPoint : dtPolyQuery {
    NearestPoint(const dtNavMeshQuery& q, const Vector3& p) : query(q), point(p) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            Vector3 closest;
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], &point.x, &closest.x, nullptr))) continue;
            Vector3 d = closest - point;
            float distance = glm::dot(d, d);
            if (distance < best) {
                best = distance;
                found.poly = refs[i];
                found.position = closest;
            }
        }
    }
    const dtNavMeshQuery& query;
    Vector3 point;
    float best = 3.4e38f;
    NavPoint found;
};

} // namespace

dtStatus NavLayerCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                      unsigned char* compressed, const int maxCompressedSize,
                                      int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, std::size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, std::size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void NavAreaFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                           unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        int area = polyAreas[i] > 0 && polyAreas[i] <= kNavAreaCount ? polyAreas[i] - 1 : 0;
        polyAreas[i] = (unsigned char)area;
        polyFlags[i] = (unsigned short)(1u << area);
    }
}

NavWorld::~NavWorld() {
    dtFreeNavMeshQuery(m_query);
    dtFreeTileCache(m_tileCache);
    dtFreeNavMesh(m_navMesh);
}

std::unique_ptr<NavWorld> NavWorld::create(const NavMeshData& data, std::string& error) {
    std::unique_ptr<NavWorld> world(new NavWorld());
    world->m_params = data;
    world->m_params.layers.clear();
    world->m_params.tiles.clear();

    dtTileCacheParams cacheParams{};
    cacheParams.orig[0] = data.origin.x;
    cacheParams.orig[1] = data.origin.y;
    cacheParams.orig[2] = data.origin.z;
    cacheParams.cs = data.cellSize;
    cacheParams.ch = data.cellHeight;
    cacheParams.width = data.tileSize;
    cacheParams.height = data.tileSize;
    cacheParams.walkableHeight = data.agentHeight;
    cacheParams.walkableRadius = data.agentRadius;
    cacheParams.walkableClimb = data.agentClimb;
    cacheParams.maxSimplificationError = kNavMaxSimplificationError;
    cacheParams.maxTiles = data.maxTiles;
    cacheParams.maxObstacles = kMaxObstacles;

    dtNavMeshParams meshParams{};
    std::memcpy(meshParams.orig, cacheParams.orig, sizeof(meshParams.orig));
    meshParams.tileWidth = data.tileSize * data.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = data.maxTiles;
    // Tile and polygon indices share 22 bits of a polygon reference.
    int tileBits = std::min(log2Ceil(std::max(1, data.maxTiles)), 14);
    meshParams.maxPolys = 1 << (22 - tileBits);

    world->m_tileCache = dtAllocTileCache();
    world->m_navMesh = dtAllocNavMesh();
    world->m_query = dtAllocNavMeshQuery();
    if (!world->m_tileCache || !world->m_navMesh || !world->m_query ||
        dtStatusFailed(world->m_tileCache->init(&cacheParams, &world->m_alloc, &world->m_compressor,
                                                &world->m_areaFlags)) ||
        dtStatusFailed(world->m_navMesh->init(&meshParams))) {
        error = "Detour could not set up the mesh";
        return nullptr;
    }

    std::vector<dtCompressedTileRef> added;
    for (const std::vector<unsigned char>& layer : data.layers) {
        unsigned char* copy = detourCopy(layer);
        dtCompressedTileRef ref = 0;
        if (!copy || dtStatusFailed(world->m_tileCache->addTile(copy, int(layer.size()),
                                                                DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            dtFree(copy);
            error = "a layer of the mesh does not load";
            return nullptr;
        }
        added.push_back(ref);
    }
    if (data.tiles.empty()) {
        for (dtCompressedTileRef ref : added) {
            if (dtStatusFailed(world->m_tileCache->buildNavMeshTile(ref, world->m_navMesh))) {
                error = "Detour could not build a tile of the mesh";
                return nullptr;
            }
        }
    } else {
        for (const std::vector<unsigned char>& tile : data.tiles) {
            unsigned char* copy = detourCopy(tile);
            if (!copy || dtStatusFailed(world->m_navMesh->addTile(copy, int(tile.size()), DT_TILE_FREE_DATA,
                                                                  0, nullptr))) {
                dtFree(copy);
                error = "a tile of the mesh does not load";
                return nullptr;
            }
        }
    }
    const dtNavMesh& mesh = *world->m_navMesh;
    bool first = true;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        Vector3 lo(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
        Vector3 hi(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
        world->m_boundsMin = first ? lo : glm::min(world->m_boundsMin, lo);
        world->m_boundsMax = first ? hi : glm::max(world->m_boundsMax, hi);
        first = false;
    }
    if (dtStatusFailed(world->m_query->init(world->m_navMesh, kSearchNodes))) {
        error = "Detour could not set up the mesh queries";
        return nullptr;
    }
    return world;
}

NavMeshData NavWorld::save() const {
    NavMeshData data = m_params;
    for (int i = 0; i < m_tileCache->getTileCount(); ++i) {
        const dtCompressedTile* tile = m_tileCache->getTile(i);
        if (tile->header) data.layers.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    const dtNavMesh& mesh = *m_navMesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->data) {
            data.tiles.emplace_back(tile->data, tile->data + tile->dataSize);
        }
    }
    return data;
}

dtQueryFilter NavWorld::filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags((unsigned short)(unsigned(areaMask) & ((1u << kNavAreaCount) - 1)));
    filter.setExcludeFlags(0);
    return filter;
}

bool NavWorld::nearest(const Vector3& point, const float* halfExtents, int areaMask, NavPoint& out) const {
    // Only the part of the box around the mesh is searched, so a wide box costs no more than
    // the mesh; the margin keeps polygons lying on the bounds inside the box.
    Vector3 reach(halfExtents[0], halfExtents[1], halfExtents[2]);
    Vector3 margin(1.0f);
    Vector3 lo = glm::max(point - reach, m_boundsMin - margin);
    Vector3 hi = glm::min(point + reach, m_boundsMax + margin);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    Vector3 center = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    dtQueryFilter f = filter(areaMask);
    NearestPoint query(*m_query, point);
    if (dtStatusFailed(m_query->queryPolygons(&center.x, &half.x, &f, &query)) || !query.found.poly) {
        return false;
    }
    out = query.found;
    return true;
}

bool NavWorld::findPath(const NavPoint& start, const NavPoint& end, int areaMask,
                        std::vector<dtPolyRef>& path) const {
    dtQueryFilter f = filter(areaMask);
    path.resize(kNavMaxPathPolys);
    int count = 0;
    dtStatus status = m_query->findPath(start.poly, end.poly, &start.position.x, &end.position.x, &f,
                                        path.data(), &count, kNavMaxPathPolys);
    path.resize(std::size_t(dtStatusFailed(status) ? 0 : count));
    return !path.empty();
}

void NavWorld::straightPath(const Vector3& start, const Vector3& end, const std::vector<dtPolyRef>& path,
                            std::vector<Vector3>& corners) const {
    corners.clear();
    if (path.empty()) return;
    // A partial path ends at the point of its last polygon nearest the goal.
    float goal[3] = {end.x, end.y, end.z};
    m_query->closestPointOnPoly(path.back(), &end.x, goal, nullptr);
    std::vector<float> points(std::size_t(kNavMaxPathPolys) * 3);
    int count = 0;
    m_query->findStraightPath(&start.x, goal, path.data(), int(path.size()), points.data(), nullptr, nullptr,
                              &count, kNavMaxPathPolys);
    for (int i = 0; i < count; ++i) {
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    }
}

dtObstacleRef NavWorld::addBox(const Vector3& center, const Vector3& halfExtents, float yRadians) {
    dtObstacleRef ref = 0;
    // The carve keeps the agent's centre a radius away from the box, and reaches down an
    // agent's height: no agent passes under a box that hangs lower than that.
    float height = m_params.agentHeight;
    Vector3 grown = halfExtents + Vector3(m_params.agentRadius, height * 0.5f, m_params.agentRadius);
    Vector3 lowered = center - Vector3(0.0f, height * 0.5f, 0.0f);
    dtStatus status = m_tileCache->addBoxObstacle(&lowered.x, &grown.x, yRadians, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) { // the queue of changes is full: empty it
        finishRebuild();
        status = m_tileCache->addBoxObstacle(&lowered.x, &grown.x, yRadians, &ref);
    }
    if (dtStatusFailed(status)) return 0;
    m_rebuilding = true;
    return ref;
}

void NavWorld::removeObstacle(dtObstacleRef ref) {
    dtStatus status = m_tileCache->removeObstacle(ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        finishRebuild();
        status = m_tileCache->removeObstacle(ref);
    }
    if (dtStatusSucceed(status)) m_rebuilding = true;
}

bool NavWorld::rebuildTile() {
    if (!m_rebuilding) return false;
    bool upToDate = false;
    // Each update rebuilds one tile (taking in the queued changes when no tile is left), and
    // drops that tile from its list even when Detour fails to build it.
    m_tileCache->update(0.0f, m_navMesh, &upToDate);
    m_rebuilding = !upToDate;
    return true;
}

void NavWorld::finishRebuild() {
    while (rebuildTile()) {
    }
}

} // namespace engine

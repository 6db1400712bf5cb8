/*
 * Holds one Detour tile cache and one tiled mesh, answers queries on the mesh and updates it as
 * boxes are carved and lifted. NavWorld::create() hands Detour the layers, then loads the tiles or
 * builds them from the layers, and sets up the queries last. Carving or lifting a box only queues
 * the layers it touches. rebuildStep() takes one queued layer at a time through NavTileRebuild
 * with the boxes on it, then refreshes the search around that tile. Queries read the mesh as it
 * stands, so they can run between two stages.
 */
#include "engine/nav/NavWorld.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int kSearchNodes = 4096;

int log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) {
        ++bits;
    }
    return bits;
}

// The tile cache's measures, in world units as it takes them.
dtTileCacheParams tileCacheParams(const NavMeshMeasures& m) {
    dtTileCacheParams p{};
    std::memcpy(p.orig, &m.origin.x, sizeof(p.orig));
    p.cs = m.cellSize;
    p.ch = m.cellHeight;
    p.width = m.tileSize;
    p.height = m.tileSize;
    p.walkableHeight = m.agentHeight;
    p.walkableRadius = m.agentRadius;
    p.walkableClimb = m.agentClimb;
    p.maxSimplificationError = kNavMaxSimplificationError;
    p.maxTiles = m.maxTiles;
    p.maxObstacles = 1; // the boxes are kept by NavWorld; the cache only holds the layers
    return p;
}

dtNavMeshParams navMeshParams(const NavMeshMeasures& m) {
    dtNavMeshParams p{};
    std::memcpy(p.orig, &m.origin.x, sizeof(p.orig));
    p.tileWidth = float(m.tileSize) * m.cellSize;
    p.tileHeight = p.tileWidth;
    p.maxTiles = m.maxTiles;
    // Tile and polygon indices share 22 bits of a polygon reference.
    int tileBits = std::min(log2Ceil(std::max(1, m.maxTiles)), 14);
    // Room for 1000 tiles takes 10 bits and leaves 12, so a tile may hold 4096 polygons; at the
    // cap of 14 bits 256 are left.
    p.maxPolys = 1 << (22 - tileBits);
    return p;
}

// Keeps the polygon point nearest to a point.
struct NearestPoint : dtPolyQuery {
    NearestPoint(const dtNavMeshQuery& q, const Vector3& p) : query(q), point(p) {}
    // Detour may call this several times in one query, a batch of polygons each, so the best so
    // far lives in the object.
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
        // With three areas or more, cell value 3 becomes area 2 with flag 4. A value of 0 or above
        // kNavAreaCount falls back to area 0.
        int area = polyAreas[i] > 0 && polyAreas[i] <= kNavAreaCount ? polyAreas[i] - 1 : 0;
        polyAreas[i] = (unsigned char)area;
        polyFlags[i] = (unsigned short)(1u << area);
    }
}

NavWorld::~NavWorld() {
    m_current.reset(); // it frees into the tile cache's allocator
    // The mesh and the cache are freed here, before the members go, so m_data still holds the
    // bytes they point into and m_alloc, the cache's allocator, still exists.
    dtFreeNavMeshQuery(m_query);
    dtFreeTileCache(m_tileCache);
    dtFreeNavMesh(m_navMesh);
}

std::unique_ptr<NavWorld> NavWorld::create(NavMeshData data, std::string& error) {
    std::unique_ptr<NavWorld> world(new NavWorld());
    world->m_data = std::move(data);
    // Each step needs the one before it, and the first failure ends the chain. The half-built
    // world is then freed by its destructor, which copes because the Detour pointers start as null
    // and Detour's free functions accept null.
    bool built = world->setUp(error) && world->addLayers(error) &&
                 (world->m_data.tiles.empty() ? world->buildTiles(error) : world->addTiles(error));
    if (!built) return nullptr;
    world->measureBounds();
    if (dtStatusFailed(world->m_query->init(world->m_navMesh, kSearchNodes))) {
        error = "Detour could not set up the mesh queries";
        return nullptr;
    }
    world->m_search = std::make_unique<NavSearch>(*world->m_query, kSearchNodes);
    return world;
}

// The tile cache and the mesh, empty, on the data's measures.
bool NavWorld::setUp(std::string& error) {
    const dtTileCacheParams cacheParams = tileCacheParams(m_data.measures);
    const dtNavMeshParams meshParams = navMeshParams(m_data.measures);
    m_tileCache = dtAllocTileCache();
    m_navMesh = dtAllocNavMesh();
    m_query = dtAllocNavMeshQuery();
    if (!m_tileCache || !m_navMesh || !m_query ||
        dtStatusFailed(m_tileCache->init(&cacheParams, &m_alloc, &m_compressor, &m_areaFlags)) ||
        dtStatusFailed(m_navMesh->init(&meshParams))) {
        error = "Detour could not set up the mesh";
        return false;
    }
    return true;
}

// Detour reads the layers and tiles where they are, in the data this world keeps.
bool NavWorld::addLayers(std::string& error) {
    for (std::vector<unsigned char>& layer : m_data.layers) {
        // Flag 0 leaves the bytes in this world's ownership, so the vectors must not be resized or
        // replaced while the cache is alive.
        if (dtStatusFailed(m_tileCache->addTile(layer.data(), int(layer.size()), 0, nullptr))) {
            error = "a layer of the mesh does not load";
            return false;
        }
    }
    return true;
}

bool NavWorld::addTiles(std::string& error) {
    for (std::vector<unsigned char>& tile : m_data.tiles) {
        if (dtStatusFailed(m_navMesh->addTile(tile.data(), int(tile.size()), 0, 0, nullptr))) {
            error = "a tile of the mesh does not load";
            return false;
        }
    }
    return true;
}

bool NavWorld::buildTiles(std::string& error) {
    // getTileCount() is the number of slots, not of loaded layers; an empty slot has no header. No
    // box exists yet during create(), so the list passed is empty.
    for (int i = 0; i < m_tileCache->getTileCount(); ++i) {
        const dtCompressedTile* layer = m_tileCache->getTile(i);
        if (!layer->header) continue;
        if (!NavTileRebuild(*m_tileCache, *m_navMesh, m_areaFlags, m_tileCache->getTileRef(layer), {})
                 .finish()) {
            error = "Detour could not build a tile of the mesh";
            return false;
        }
    }
    return true;
}

void NavWorld::measureBounds() {
    const dtNavMesh& mesh = *m_navMesh;
    // The first tile sets both corners instead of widening them, or the zero they start from would
    // be drawn into bounds that lie away from the origin. With no tiles they stay zero.
    bool first = true;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        Vector3 lo(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
        Vector3 hi(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
        m_boundsMin = first ? lo : glm::min(m_boundsMin, lo);
        m_boundsMax = first ? hi : glm::max(m_boundsMax, hi);
        first = false;
    }
}

// The bytes are copied as Detour holds them now, so boxes already rebuilt into the tiles are saved
// with them; a caller that wants the uncarved mesh must save before adding any.
NavMeshData NavWorld::save() const {
    NavMeshData data{m_data.measures, {}, {}};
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
    // Mask 1 lets only area 0 through, -1 lets every area through and 0 none, since Detour takes a
    // polygon only when it shares a flag with the mask.
    filter.setIncludeFlags((unsigned short)(unsigned(areaMask) & ((1u << kNavAreaCount) - 1)));
    filter.setExcludeFlags(0);
    return filter;
}

bool NavWorld::nearest(const Vector3& point, const float* halfExtents, int areaMask, NavPoint& out) const {
    // Only the part of the box around the mesh is searched, so a wide box costs no more than
    // the mesh; the margin keeps polygons lying on the bounds inside the box.
    Vector3 reach(halfExtents[0], halfExtents[1], halfExtents[2]);
    Vector3 margin(1.0f);
    // With the mesh ending at x = 10, a point at 15 and a reach of 2 give lo 13 and hi 11: the box
    // misses the mesh and no query is made.
    Vector3 lo = glm::max(point - reach, m_boundsMin - margin);
    Vector3 hi = glm::min(point + reach, m_boundsMax + margin);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    Vector3 center = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    dtQueryFilter f = filter(areaMask);
    // Distances are measured from the point asked for, not from the centre of the clipped box,
    // which may have moved.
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
    int count = 0;
    dtStatus status = m_search->findPath(start.poly, end.poly, &start.position.x, &end.position.x, f,
                                         m_pathBuffer.data(), &count, kNavMaxPathPolys);
    // A status without the failure bit keeps its polygons; a failed one counts as empty, whatever
    // count says. The buffer itself stays at full length for the next call.
    path.assign(m_pathBuffer.begin(), m_pathBuffer.begin() + (dtStatusFailed(status) ? 0 : count));
    return !path.empty();
}

void NavWorld::straightPath(const Vector3& start, const Vector3& end, const std::vector<dtPolyRef>& path,
                            std::vector<Vector3>& corners) const {
    corners.clear();
    if (path.empty()) return;
    // A partial path ends at the point of its last polygon nearest the goal.
    float goal[3] = {end.x, end.y, end.z};
    // goal starts as the end itself, so it still holds a point if the call writes nothing.
    m_query->closestPointOnPoly(path.back(), &end.x, goal, nullptr);
    std::vector<float>& points = m_cornerBuffer;
    int count = 0;
    m_search->straightPath(&start.x, goal, path.data(), int(path.size()), points.data(), nullptr, nullptr,
                           &count, kNavMaxPathPolys);
    for (int i = 0; i < count; ++i) {
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    }
}

dtObstacleRef NavWorld::addBox(const Vector3& center, const Vector3& halfExtents, float yRadians) {
    if (m_boxes.size() >= std::size_t(kNavMaxObstacles)) return 0;
    // The carve keeps the agent's centre a radius away from the box, and reaches down an
    // agent's height: no agent passes under a box that hangs lower than that.
    const NavMeshMeasures& m = m_data.measures;
    // Growing by half the agent's height and lowering by the same half leaves the top where it was
    // and moves only the bottom. A box from y 0 to 2 with an agent 2 high gets centre 0 and half
    // height 2, so it spans -2 to 2.
    Vector3 grown = halfExtents + Vector3(m.agentRadius, m.agentHeight * 0.5f, m.agentRadius);
    Vector3 lowered = center - Vector3(0.0f, m.agentHeight * 0.5f, 0.0f);
    if (++m_lastRef == 0) ++m_lastRef; // 0 means none
    Box box{m_lastRef, {}};
    dtObstacleOrientedBox& shape = box.shape.orientedBox;
    std::memcpy(shape.center, &lowered.x, sizeof(shape.center));
    std::memcpy(shape.halfExtents, &grown.x, sizeof(shape.halfExtents));
    // Detour's form of a turn about Y: half the sine of the negated angle, and half the cosine. No
    // turn gives 0 and 0.5, a quarter turn -0.5 and 0.
    float cosHalf = std::cos(0.5f * yRadians), sinHalf = std::sin(-0.5f * yRadians);
    shape.rotAux[0] = cosHalf * sinHalf;
    shape.rotAux[1] = cosHalf * cosHalf - 0.5f;
    box.shape.type = DT_OBSTACLE_ORIENTED_BOX;
    float bmin[3], bmax[3];
    m_tileCache->getObstacleBounds(&box.shape, bmin, bmax);
    int touched = 0;
    // The layers found are kept with the box, so lifting it later queues the same ones without
    // asking again.
    m_tileCache->queryTiles(bmin, bmax, box.shape.touched, &touched, DT_MAX_TOUCHED_TILES);
    box.shape.ntouched = (unsigned char)touched;
    queue(box.shape);
    m_boxes.push_back(box);
    return box.ref;
}

void NavWorld::removeObstacle(dtObstacleRef ref) {
    auto it = std::find_if(m_boxes.begin(), m_boxes.end(), [ref](const Box& b) { return b.ref == ref; });
    if (it == m_boxes.end()) return;
    // Queued before the erase, which ends the iterator. The rebuild collects its boxes only when
    // it starts, so this one is off the list by then.
    queue(it->shape);
    m_boxes.erase(it);
}

// A layer already queued is rebuilt once, with every box on it then; one under way is
// queued again, since its boxes were taken when it started.
void NavWorld::queue(const dtTileCacheObstacle& shape) {
    for (int i = 0; i < shape.ntouched; ++i) {
        if (std::find(m_queued.begin(), m_queued.end(), shape.touched[i]) == m_queued.end()) {
            m_queued.push_back(shape.touched[i]);
        }
    }
}

void NavWorld::startNextTile() {
    dtCompressedTileRef layer = m_queued.front();
    m_queued.erase(m_queued.begin());
    std::vector<dtObstacleOrientedBox> boxes;
    for (const Box& box : m_boxes) {
        const dtCompressedTileRef* end = box.shape.touched + box.shape.ntouched;
        if (std::find(box.shape.touched, end, layer) != end) boxes.push_back(box.shape.orientedBox);
    }
    m_current =
        std::make_unique<NavTileRebuild>(*m_tileCache, *m_navMesh, m_areaFlags, layer, std::move(boxes));
    m_currentLayer = layer;
}

// However the rebuild ended, the tile there may have changed, and with it its neighbours' links.
bool NavWorld::rebuildStep() {
    if (!m_current && !m_queued.empty()) startNextTile();
    // A layer's first stage runs in the same call that starts it, so a rebuild of six stages takes
    // six calls. step() is also true for a rebuild that failed or left no polygons, and so is this
    // method.
    if (!m_current || !m_current->step()) return false;
    m_current.reset();
    const dtCompressedTile* layer = m_tileCache->getTileByRef(m_currentLayer);
    if (layer && layer->header) m_search->refreshAround(layer->header->tx, layer->header->ty);
    return true;
}

void NavWorld::finishRebuild() {
    // The loop ends because each call moves one rebuild a stage on, a failed rebuild is over too,
    // and nothing here adds to the queue.
    while (rebuilding()) {
        rebuildStep();
    }
}

} // namespace engine

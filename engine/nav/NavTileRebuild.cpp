/*
 * Rebuilds one mesh tile from its compressed cache layer, in stages that can be spread over
 * several calls. Each stage leaves its result in a member for the next: the unpacked cells, with
 * the boxes cut out of them, become regions, contours, polygons, tile data and at last a tile in
 * the mesh. The mesh is not touched before putIn(), and a failed stage stops all later ones. The
 * destructor frees whatever is still held, so a rebuild may be dropped halfway.
 */
#include "engine/nav/NavTileRebuild.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <cstring>
#include <iterator>

namespace engine {

namespace {
// The walkable climb in cells, as the layer's heights count it.
int climbCells(const dtTileCacheParams& p) {
    // The fraction is dropped: a climb of 0.9 with cells 0.2 high gives 4, not 5.
    return int(p.walkableClimb / p.ch);
}
} // namespace

NavTileRebuild::NavTileRebuild(dtTileCache& cache, dtNavMesh& mesh, dtTileCacheMeshProcess& areas,
                               dtCompressedTileRef layer, std::vector<dtObstacleOrientedBox> boxes)
    : m_cache(cache), m_mesh(mesh), m_areas(areas), m_layer(cache.getTileByRef(layer)),
      m_boxes(std::move(boxes)) {
    // Failing here makes step() report the end at once, so no stage runs with a null layer or
    // header.
    m_failed = !m_layer || !m_layer->header;
}

NavTileRebuild::~NavTileRebuild() {
    dtTileCacheAlloc* alloc = m_cache.getAlloc();
    dtFreeTileCacheLayer(alloc, m_unpacked);
    dtFreeTileCacheContourSet(alloc, m_contours);
    dtFreeTileCachePolyMesh(alloc, m_polygons);
    dtFree(m_tileData);
}

bool NavTileRebuild::step() {
    // m_next moves on before the result is known, so a failed stage is not tried again. The result
    // is true when there is nothing left to do, after failure as well as success; finish() tells
    // the two apart.
    if (!m_failed && m_next < int(std::size(kStages)))
        m_failed = dtStatusFailed((this->*kStages[m_next++])());
    return m_failed || m_next == int(std::size(kStages));
}

bool NavTileRebuild::finish() {
    while (!step()) {
    }
    return !m_failed;
}

dtStatus NavTileRebuild::unpack() {
    dtStatus status = dtDecompressTileCacheLayer(m_cache.getAlloc(), m_cache.getCompressor(), m_layer->data,
                                                 m_layer->dataSize, &m_unpacked);
    if (dtStatusFailed(status)) return status;
    const dtTileCacheParams& p = *m_cache.getParams();
    // Area 0 is Detour's unwalkable area. The boxes must be marked before regions() runs, since
    // the regions are grown from the areas.
    for (const dtObstacleOrientedBox& box : m_boxes) {
        dtMarkBoxArea(*m_unpacked, m_layer->header->bmin, p.cs, p.ch, box.center, box.halfExtents, box.rotAux,
                      0);
    }
    return DT_SUCCESS;
}

dtStatus NavTileRebuild::regions() {
    return dtBuildTileCacheRegions(m_cache.getAlloc(), *m_unpacked, climbCells(*m_cache.getParams()));
}

dtStatus NavTileRebuild::contours() {
    const dtTileCacheParams& p = *m_cache.getParams();
    m_contours = dtAllocTileCacheContourSet(m_cache.getAlloc());
    if (!m_contours) return DT_FAILURE | DT_OUT_OF_MEMORY;
    return dtBuildTileCacheContours(m_cache.getAlloc(), *m_unpacked, climbCells(p), p.maxSimplificationError,
                                    *m_contours);
}

dtStatus NavTileRebuild::polygons() {
    m_polygons = dtAllocTileCachePolyMesh(m_cache.getAlloc());
    if (!m_polygons) return DT_FAILURE | DT_OUT_OF_MEMORY;
    return dtBuildTileCachePolyMesh(m_cache.getAlloc(), *m_contours, *m_polygons);
}

dtStatus NavTileRebuild::tileData() {
    // With m_tileData null, putIn() stops after the removal.
    if (m_polygons->npolys == 0) return DT_SUCCESS; // the tile goes, and nothing takes its place
    const dtTileCacheParams& p = *m_cache.getParams();
    const dtTileCacheLayerHeader& header = *m_layer->header;
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = m_polygons->verts;
    params.vertCount = m_polygons->nverts;
    params.polys = m_polygons->polys;
    params.polyAreas = m_polygons->areas;
    params.polyFlags = m_polygons->flags;
    params.polyCount = m_polygons->npolys;
    params.nvp = DT_VERTS_PER_POLYGON;
    params.walkableHeight = p.walkableHeight;
    params.walkableRadius = p.walkableRadius;
    params.walkableClimb = p.walkableClimb;
    params.tileX = header.tx;
    params.tileY = header.ty;
    params.tileLayer = header.tlayer;
    params.cs = p.cs;
    params.ch = p.ch;
    params.buildBvTree = false;
    dtVcopy(params.bmin, header.bmin);
    dtVcopy(params.bmax, header.bmax);
    // The areas and flags passed are the arrays params points to, so what process() writes there
    // reaches the tile built next.
    m_areas.process(&params, m_polygons->areas, m_polygons->flags);
    return dtCreateNavMeshData(&params, &m_tileData, &m_tileSize) ? DT_SUCCESS : DT_FAILURE;
}

dtStatus NavTileRebuild::putIn() {
    const dtTileCacheLayerHeader& header = *m_layer->header;
    // The old tile comes out first because addTile refuses a place that is taken. If adding then
    // fails, the place stays empty.
    m_mesh.removeTile(m_mesh.getTileRefAt(header.tx, header.ty, header.tlayer), nullptr, nullptr);
    if (!m_tileData) return DT_SUCCESS;
    dtStatus status = m_mesh.addTile(m_tileData, m_tileSize, DT_TILE_FREE_DATA, 0, nullptr);
    // Without this the destructor would free data the mesh still uses; after a failed add the
    // pointer stays, and the destructor frees it.
    if (dtStatusSucceed(status)) m_tileData = nullptr; // the mesh owns it now
    return status;
}

} // namespace engine

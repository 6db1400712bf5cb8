#pragma once
// One mesh tile made again from its tile cache layer and the boxes carved into it, a stage
// at a time, so that a door's carve spreads over fixed steps instead of spending a whole
// tile's work in one. The stages are Detour's own, in its order: the layer unpacked with the
// boxes marked on it, its regions, contours and polygons, the tile's data, and the tile put
// in the mesh. The mesh keeps the old tile until the last stage. Internal to the
// navigation module.
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <vector>

namespace engine {

class NavTileRebuild {
public:
    // The layer's tile is rebuilt with the given oriented boxes marked unwalkable; the cache,
    // the mesh and the area process outlive the rebuild.
    NavTileRebuild(dtTileCache& cache, dtNavMesh& mesh, dtTileCacheMeshProcess& areas,
                   dtCompressedTileRef layer, std::vector<dtObstacleOrientedBox> boxes);
    ~NavTileRebuild();
    NavTileRebuild(const NavTileRebuild&) = delete;
    NavTileRebuild& operator=(const NavTileRebuild&) = delete;

    // Runs the next stage; true once the rebuild is over: the new tile is in the mesh, the
    // layer yields no polygons (the old tile is gone), or a stage failed.
    bool step();
    // Runs every stage left; false when one failed.
    bool finish();

private:
    using Stage = dtStatus (NavTileRebuild::*)();
    dtStatus unpack();
    dtStatus regions();
    dtStatus contours();
    dtStatus polygons();
    dtStatus tileData();
    dtStatus putIn();
    static constexpr Stage kStages[] = {&NavTileRebuild::unpack,   &NavTileRebuild::regions,
                                        &NavTileRebuild::contours, &NavTileRebuild::polygons,
                                        &NavTileRebuild::tileData, &NavTileRebuild::putIn};

    dtTileCache& m_cache;
    dtNavMesh& m_mesh;
    dtTileCacheMeshProcess& m_areas;
    const dtCompressedTile* m_layer;
    std::vector<dtObstacleOrientedBox> m_boxes;
    int m_next = 0;
    bool m_failed = false;
    dtTileCacheLayer* m_unpacked = nullptr;
    dtTileCacheContourSet* m_contours = nullptr;
    dtTileCachePolyMesh* m_polygons = nullptr;
    unsigned char* m_tileData = nullptr;
    int m_tileSize = 0;
};

} // namespace engine

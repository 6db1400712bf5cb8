#pragma once
// The live mesh of one runtime on Detour: the tile cache's layers, the boxes carved into them,
// the tiled mesh rebuilt from both a stage at a time, and a query object. Internal to the
// navigation module.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSearch.h"
#include "engine/nav/NavTileRebuild.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The longest path, in polygons, a query or an agent follows.
inline constexpr int kNavMaxPathPolys = 1024;
// Contours are simplified to within this many cells.
inline constexpr float kNavMaxSimplificationError = 1.3f;
// Boxes carved at once; one more is refused.
inline constexpr int kNavMaxObstacles = 256;
// How far from a point the mesh is looked for when an agent or a path query starts
// there: one unit sideways, two up or down.
inline constexpr float kNavQueryExtents[3] = {1.0f, 2.0f, 1.0f};

// Layers are stored as they are: they are small and a cached load never reads them back.
struct NavLayerCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Engine area a becomes Detour area a with the flag bit a; baked cells carry a + 1.
struct NavAreaFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct NavPoint {
    dtPolyRef poly = 0;
    Vector3 position{0.0f};
};

class NavWorld {
public:
    ~NavWorld();

    // Null with the error set when the data does not load; mesh tiles missing from the
    // data are built from its layers. The data's tiles are taken, not copied.
    static std::unique_ptr<NavWorld> create(NavMeshData data, std::string& error);
    // The data with the mesh tiles as they stand, for the cache.
    NavMeshData save() const;

    // The mesh point nearest to the point (by straight distance) among the polygons in the
    // box of the half extents around it, on an area of the mask.
    bool nearest(const Vector3& point, const float* halfExtents, int areaMask, NavPoint& out) const;
    // Polygons from start towards end, the same as Detour's query finds; false when no step
    // can be made. The last polygon is the end's only when the path is complete.
    bool findPath(const NavPoint& start, const NavPoint& end, int areaMask,
                  std::vector<dtPolyRef>& path) const;
    NavSearch& search() const { return *m_search; }
    // The corners of the path through the polygons, from start to end, as Detour's
    // findStraightPath gives them.
    void straightPath(const Vector3& start, const Vector3& end, const std::vector<dtPolyRef>& path,
                      std::vector<Vector3>& corners) const;

    // A carved box turned about Y; 0 when kNavMaxObstacles are carved. Carving and lifting
    // only queue the tiles the box touches: each keeps its polygons until its rebuild's last
    // stage (rebuildStep()) or finishRebuild() replaces them.
    dtObstacleRef addBox(const Vector3& center, const Vector3& halfExtents, float yRadians);
    void removeObstacle(dtObstacleRef ref);
    // Runs one stage of the queued tiles' rebuild (a tile takes NavTileRebuild's six); true
    // when that stage put a tile in the mesh.
    bool rebuildStep();
    // Rebuilds every tile the queued carves and lifts touch.
    void finishRebuild();
    bool rebuilding() const { return m_current || !m_queued.empty(); }

    dtNavMeshQuery& query() const { return *m_query; }
    static dtQueryFilter filter(int areaMask);

private:
    struct Box {
        dtObstacleRef ref;
        dtTileCacheObstacle shape; // its oriented box and the layers it touches
    };

    NavWorld() = default;
    bool setUp(std::string& error);
    bool addLayers(std::string& error);
    bool addTiles(std::string& error);
    bool buildTiles(std::string& error);
    void measureBounds();
    void queue(const dtTileCacheObstacle& shape);
    void startNextTile();

    NavMeshData m_data; // the measures, and the tiles Detour was given (it points into them)
    Vector3 m_boundsMin{0.0f};
    Vector3 m_boundsMax{0.0f};
    NavLayerCompressor m_compressor;
    dtTileCacheAlloc m_alloc;
    NavAreaFlags m_areaFlags;
    dtTileCache* m_tileCache = nullptr;
    dtNavMesh* m_navMesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    std::unique_ptr<NavSearch> m_search; // its tables follow the mesh's tiles
    // Kept from query to query, so that none clears a thousand entries.
    mutable std::vector<dtPolyRef> m_pathBuffer = std::vector<dtPolyRef>(kNavMaxPathPolys);
    mutable std::vector<float> m_cornerBuffer = std::vector<float>(std::size_t(kNavMaxPathPolys) * 3);
    std::vector<Box> m_boxes;
    dtObstacleRef m_lastRef = 0;
    std::vector<dtCompressedTileRef> m_queued; // layers to rebuild, in the order they were touched
    std::unique_ptr<NavTileRebuild> m_current;
    dtCompressedTileRef m_currentLayer = 0;
};

} // namespace engine

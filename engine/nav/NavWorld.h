#pragma once
// The live mesh of one runtime on Detour: the tile cache with its obstacles, the tiled
// mesh it keeps rebuilt, and a query object. Internal to the navigation module.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuilder.h"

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
    // data are built from its layers.
    static std::unique_ptr<NavWorld> create(const NavMeshData& data, std::string& error);
    // The data with the mesh tiles as they stand, for the cache.
    NavMeshData save() const;

    // The mesh point nearest to the point (by straight distance) among the polygons in the
    // box of the half extents around it, on an area of the mask.
    bool nearest(const Vector3& point, const float* halfExtents, int areaMask, NavPoint& out) const;
    // Polygons from start towards end; false when no step can be made. The last polygon
    // is the end's only when the path is complete.
    bool findPath(const NavPoint& start, const NavPoint& end, int areaMask,
                  std::vector<dtPolyRef>& path) const;
    // The corners of the path through the polygons, from start to end.
    void straightPath(const Vector3& start, const Vector3& end, const std::vector<dtPolyRef>& path,
                      std::vector<Vector3>& corners) const;

    // A carved box turned about Y; 0 when the cache is full. Carving and lifting only queue
    // the change: the tiles it touches keep their polygons until rebuildTile() or
    // finishRebuild() replaces them.
    dtObstacleRef addBox(const Vector3& center, const Vector3& halfExtents, float yRadians);
    void removeObstacle(dtObstacleRef ref);
    // Rebuilds one tile that a queued carve or lift touches; false when none was queued.
    bool rebuildTile();
    // Rebuilds every tile the queued carves and lifts touch.
    void finishRebuild();
    bool rebuilding() const { return m_rebuilding; }

    dtNavMeshQuery& query() const { return *m_query; }
    static dtQueryFilter filter(int areaMask);

private:
    NavWorld() = default;

    NavMeshData m_params; // the data's measures, without its tiles
    Vector3 m_boundsMin{0.0f};
    Vector3 m_boundsMax{0.0f};
    NavLayerCompressor m_compressor;
    dtTileCacheAlloc m_alloc;
    NavAreaFlags m_areaFlags;
    dtTileCache* m_tileCache = nullptr;
    dtNavMesh* m_navMesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    bool m_rebuilding = false;
};

} // namespace engine

#pragma once
// Baking: a triangle soup and the agent's measures in, the tiles of a tile cache out.
// Nothing here knows about objects or files; NavigationSystem feeds it and caches it.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Navigation areas are 0..kNavAreaCount-1; an area mask has one bit per area.
inline constexpr int kNavAreaCount = 16;

// Area by layer name, written in data as {"PisoAgenteFantasma": 3}.
struct NavAreaMap {
    std::map<std::string, int> byLayer;
};
template <> struct Codec<NavAreaMap> { static void read(const Json& v, NavAreaMap& out, LoadContext& c); };

// The "navigation" section of a scene file.
struct NavMeshSettings {
    // Static colliders on these layers are baked; every other collider is ignored.
    std::vector<std::string> walkableLayers;
    // Triangles from these layers get the area; the rest get area 0.
    NavAreaMap areas;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f; // degrees
    float cellSize = 0.15f;   // the cell height is half of it
    int tileSize = 32;        // cells along a tile's side

    struct Problem {
        const char* field;
        const char* rule;
    };
    // The first field outside its range, if any.
    std::optional<Problem> check() const;

    static void reflect(Reflector<NavMeshSettings>& r);
};

// World-space triangles, each with its area, and the volumes of the boxes among them.
struct NavGeometry {
    // A box's centre and half axes (the columns). Its faces alone would leave it hollow,
    // and a hollow as tall as the agent would be baked as floor.
    struct Solid {
        Vector3 center;
        glm::mat3 halfAxes;
    };

    std::vector<float> vertices; // x, y, z
    std::vector<int> triangles;  // three vertex indices each
    std::vector<unsigned char> areas;
    std::vector<Solid> solids;

    int triangleCount() const { return int(areas.size()); }
    // A box of the given local centre and size, placed by toWorld.
    void addBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size, int area);
    void addMesh(const Matrix4& toWorld, const std::vector<Vector3>& points,
                 const std::vector<std::uint32_t>& indices, int area);

private:
    void addTriangle(int a, int b, int c, bool mirrored, int area);
};

// The measures a mesh is baked with and Detour is set up with: one copy, made from the
// settings by of(), which the bake, the cache's check and the live mesh all take.
struct NavMeshMeasures {
    Vector3 origin{0.0f}; // the corner of the first tile
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    int tileSize = 0; // cells along a tile's side
    float agentRadius = 0.0f;
    float agentHeight = 0.0f;
    float agentClimb = 0.0f;
    int maxTiles = 0; // a power of two, at least the number of layers

    // The settings' measures at the origin, with no tiles.
    static NavMeshMeasures of(const NavMeshSettings& settings, const Vector3& origin);
};

// A baked mesh: the tile cache's layers and, once built, the mesh tiles made from them.
struct NavMeshData {
    NavMeshMeasures measures;
    std::vector<std::vector<unsigned char>> layers;
    std::vector<std::vector<unsigned char>> tiles;
};

// Bakes the geometry; on failure the error says why and the result is empty.
std::optional<NavMeshData> bakeNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       std::string& error);

} // namespace engine

/*
 * Bakes triangles and solid boxes into the compressed layers that a Detour tile cache loads.
 * NavGeometry collects world-space vertices, triangles with one area each, and boxes;
 * bakeNavMesh() then checks the input, converts the settings to cells, lays a grid of tiles over
 * the bounds and sorts the geometry into it. Each tile with triangles goes through Recast by
 * itself: rasterise, filter, erode by the agent's radius, split into layers, compress. Errors
 * travel up as strings, empty meaning success, and the first one ends the bake without data. The
 * later steps index and divide without checks of their own, so inputProblem() has to run first.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/nav/NavWorld.h"

#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

void Codec<NavAreaMap>::read(const Json& v, NavAreaMap& out, LoadContext& c) {
    if (!v.is_object()) c.fail("expected an object of layer names and area numbers");
    // The loaded names replace the whole map and are not merged with what it held.
    out.byLayer.clear();
    for (auto& [layer, area] : v.items()) {
        int value = 0;
        Codec<int>::read(area, value, c);
        if (value < 0 || value >= kNavAreaCount) {
            c.fail(fmt::format("the area of layer '{}' must be 0 to {}", layer, kNavAreaCount - 1));
        }
        out.byLayer[layer] = value;
    }
}

// Reports the first broken rule. The float tests are written as !(in range) so that NaN, which
// fails every comparison, is rejected too. The order matters: agentClimb is measured against a
// height already checked, and cellSize is known to be above 0 before the tile rule divides by it.
std::optional<NavMeshSettings::Problem> NavMeshSettings::check() const {
    if (!(agentRadius >= 0.0f && agentRadius <= 10.0f)) return Problem{"agentRadius", "must be 0 to 10"};
    if (!(agentHeight > 0.0f && agentHeight <= 20.0f)) {
        return Problem{"agentHeight", "must be above 0, at most 20"};
    }
    if (!(agentClimb >= 0.0f && agentClimb <= agentHeight)) {
        return Problem{"agentClimb", "must be 0 to agentHeight"};
    }
    if (!(agentSlope >= 0.0f && agentSlope < 90.0f)) {
        return Problem{"agentSlope", "must be 0 to under 90 degrees"};
    }
    if (!(cellSize >= 0.01f && cellSize <= 2.0f)) return Problem{"cellSize", "must be 0.01 to 2"};
    if (tileSize < 16 || tileSize > 128) return Problem{"tileSize", "must be 16 to 128 cells"};
    // A layer's side, border included, is stored in a byte.
    if (tileSize + 2 * (int(std::ceil(agentRadius / cellSize)) + 3) > 255) {
        return Problem{"tileSize",
                       "leaves no room for the agent's radius: use a smaller tile or larger cells"};
    }
    return std::nullopt;
}

void NavMeshSettings::reflect(Reflector<NavMeshSettings>& r) {
    r.field("walkableLayers", &NavMeshSettings::walkableLayers)
        .field("areas", &NavMeshSettings::areas)
        .field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("agentClimb", &NavMeshSettings::agentClimb)
        .field("agentSlope", &NavMeshSettings::agentSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("tileSize", &NavMeshSettings::tileSize);
}

// Geometry --------------------------------------------------------------------------------

void NavGeometry::addTriangle(int a, int b, int c, bool mirrored, int area) {
    // A mirroring transform turns the winding over; keep floors facing up.
    if (mirrored) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
    // One area for each three indices; inputProblem() refuses geometry where the two lists
    // disagree.
    areas.push_back((unsigned char)area);
}

// Adds the box twice: as twelve triangles, whose upward faces can become floor, and as a solid,
// which fillSolid() uses to fill the inside so that the hollow between the faces is not taken for
// open space.
void NavGeometry::addBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size, int area) {
    int base = int(vertices.size() / 3);
    Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // For example i = 5 has bits 1 and 4 set, which gives the corner (+x, -y, +z).
        Vector3 corner =
            center + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        Vector3 world = Vector3(toWorld * Vector4(corner, 1.0f));
        vertices.insert(vertices.end(), {world.x, world.y, world.z});
    }
    // Corner i has +x for bit 1, +y for bit 2, +z for bit 4; faces wind so that
    // cross(b - a, c - a) points out.
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    glm::mat3 linear(toWorld);
    // The columns are the box's half edges in world space, rotation and scale included, so the
    // matrix maps the cube from -1 to 1 onto the box.
    solids.push_back({Vector3(toWorld * Vector4(center, 1.0f)),
                      glm::mat3(linear[0] * half.x, linear[1] * half.y, linear[2] * half.z)});
    bool mirrored = glm::determinant(linear) < 0.0f;
    for (const auto& f : kFaces) {
        addTriangle(base + f[0], base + f[1], base + f[2], mirrored, area);
        addTriangle(base + f[0], base + f[2], base + f[3], mirrored, area);
    }
}

void NavGeometry::addMesh(const Matrix4& toWorld, const std::vector<Vector3>& points,
                          const std::vector<std::uint32_t>& indices, int area) {
    int base = int(vertices.size() / 3);
    // All points are added, used by a triangle or not, and they all count towards the bounds the
    // tiles are laid over.
    for (const Vector3& p : points) {
        Vector3 world = Vector3(toWorld * Vector4(p, 1.0f));
        vertices.insert(vertices.end(), {world.x, world.y, world.z});
    }
    bool mirrored = glm::determinant(Matrix4(toWorld)) < 0.0f;
    // One or two indices left over at the end are ignored, and a triangle with an index outside
    // points is skipped while the rest of the mesh stays.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= points.size() || indices[i + 1] >= points.size() ||
            indices[i + 2] >= points.size()) {
            continue;
        }
        addTriangle(base + int(indices[i]), base + int(indices[i + 1]), base + int(indices[i + 2]), mirrored,
                    area);
    }
}

// Baking ----------------------------------------------------------------------------------

namespace {

constexpr int kMaxLayersPerTile = 32;

// Keeps Recast's last error, for the bake's message.
struct RecastLog : rcContext {
    RecastLog() : rcContext(true) {}
    std::string last;

protected:
    // A later error replaces an earlier one; warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* message, const int) override {
        if (category == RC_LOG_ERROR) last = message;
    }
};

// Recast's objects must go back through its own free functions, which a plain delete would bypass.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

struct TileBounds {
    float bmin[3];
    float bmax[3];
};

// The smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// Fills the cells whose centres the box covers, from its bottom to its top. The span
// carries no area: the box's top face, rasterised on its own, says whether it is floor.
void fillSolid(rcContext& ctx, const NavGeometry::Solid& solid, rcHeightfield& hf, int mergeThreshold) {
    // A box flattened to no volume has no inverse matrix; its triangles still stand for it.
    if (std::abs(glm::determinant(solid.halfAxes)) < 1e-9f) return;
    glm::mat3 toBox = glm::inverse(solid.halfAxes);
    // Half the size of the upright box around the turned one. For half edges of length 1 turned 45
    // degrees about the vertical, reach.x is 0.71 + 0.71 = 1.41.
    Vector3 reach = glm::abs(solid.halfAxes[0]) + glm::abs(solid.halfAxes[1]) + glm::abs(solid.halfAxes[2]);
    // Clamped to the heightfield; a box wholly to one side leaves the first index above the last,
    // and the loops below do not run.
    int x0 = std::max(0, int(std::floor((solid.center.x - reach.x - hf.bmin[0]) / hf.cs)));
    int x1 = std::min(hf.width - 1, int(std::floor((solid.center.x + reach.x - hf.bmin[0]) / hf.cs)));
    int z0 = std::max(0, int(std::floor((solid.center.z - reach.z - hf.bmin[2]) / hf.cs)));
    int z1 = std::min(hf.height - 1, int(std::floor((solid.center.z + reach.z - hf.bmin[2]) / hf.cs)));
    // A vertical line through a cell centre is a + t b in the box's unit coordinates.
    Vector3 b = toBox * Vector3(0.0f, 1.0f, 0.0f);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            Vector3 cell(hf.bmin[0] + (float(x) + 0.5f) * hf.cs, 0.0f,
                         hf.bmin[2] + (float(z) + 0.5f) * hf.cs);
            Vector3 a = toBox * (cell - solid.center);
            float lo = hf.bmin[1], hi = hf.bmax[1];
            // Cuts the line against the three pairs of faces and keeps the part inside them all.
            // Since the cell's point has y = 0, t is the world height itself. For an upright box
            // centred at height 3 with half height 2, b.y is 0.5 and a.y is -1.5, so t runs from 1
            // to 5.
            for (int i = 0; i < 3 && lo <= hi; ++i) {
                if (std::abs(b[i]) < 1e-9f) {
                    // The line runs parallel to this pair of faces. Outside them it misses the
                    // box, and the emptied range ends the loop; between them the pair sets no
                    // limit.
                    if (std::abs(a[i]) > 1.0f) hi = lo - 1.0f;
                    continue;
                }
                float t0 = (-1.0f - a[i]) / b[i], t1 = (1.0f - a[i]) / b[i];
                lo = std::max(lo, std::min(t0, t1));
                hi = std::min(hi, std::max(t0, t1));
            }
            if (lo > hi) continue;
            // Rounded outwards and kept at least one cell tall, so a thin box still leaves a span.
            // Holding smin one below the maximum also keeps the limits of the second clamp in
            // order.
            int smin = std::clamp(int(std::floor((lo - hf.bmin[1]) / hf.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
            int smax = std::clamp(int(std::ceil((hi - hf.bmin[1]) / hf.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
            // Where spans merge and their tops lie within the threshold, Recast keeps the larger
            // area, so the floor marked by the box's top triangles survives this null one.
            rcAddSpan(&ctx, hf, x, z, (unsigned short)smin, (unsigned short)smax, RC_NULL_AREA,
                      mergeThreshold);
        }
    }
}

// The tile's layers as the tile cache stores them, after the data's.
bool writeLayers(const rcHeightfieldLayerSet& layers, int tx, int ty, NavMeshData& out) {
    NavLayerCompressor compressor;
    for (int i = 0; i < std::min(layers.nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers.layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Recast and Detour call the second grid axis y; here it is the tile's index along world
        // z.
        header.ty = ty;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The narrowing to a byte holds because NavMeshSettings::check() limits the tile's side to
        // 255 cells.
        header.width = (unsigned char)layer.width;
        header.height = (unsigned char)layer.height;
        header.minx = (unsigned char)layer.minx;
        header.maxx = (unsigned char)layer.maxx;
        header.miny = (unsigned char)layer.miny;
        header.maxy = (unsigned char)layer.maxy;
        header.hmin = (unsigned short)layer.hmin;
        header.hmax = (unsigned short)layer.hmax;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &size))) {
            return false;
        }
        // Detour allocated the buffer, so it is copied into the vector and released with dtFree.
        out.layers.emplace_back(data, data + size);
        dtFree(data);
    }
    return true;
}

// Rasterises the tile's triangles and solids and splits the walkable cells into layers.
bool bakeTile(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geometry, const std::vector<int>& tris,
              const std::vector<unsigned char>& areas, const std::vector<int>& solids, int tx, int ty,
              NavMeshData& out) {
    std::unique_ptr<rcHeightfield, RecastFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    int vertexCount = int(geometry.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, tris.data(), areas.data(),
                              int(areas.size()), *solid, cfg.walkableClimb)) {
        return false;
    }
    for (int i : solids) {
        fillSolid(ctx, geometry.solids[std::size_t(i)], *solid, cfg.walkableClimb);
    }
    // This filter can make spans walkable again, so it has to run before the two below, which take
    // walkability away; run later, it could undo what the ledge filter decided.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // A staircase puts a step edge inside a cell now and then, and with the plain climb the
    // ledge filter reads those heights as a slope too steep. Agents still keep off real
    // drops: spans only connect within the climb, and erosion works from the gaps.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb * 2, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, RecastFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return false;
    }
    // The compact heightfield holds what the remaining steps need, so the larger one is freed
    // before they allocate more.
    solid.reset();
    // Pulls the walkable area back from walls and drops by the agent's radius, so that a path can
    // treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

    std::unique_ptr<rcHeightfieldLayerSet, RecastFree> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) {
        return false;
    }

    return writeLayers(*layers, tx, ty, out);
}

// The first fault of the settings or the geometry, or an empty string.
std::string inputProblem(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (auto problem = settings.check()) return fmt::format("field '{}' {}", problem->field, problem->rule);
    int vertexCount = int(geometry.vertices.size() / 3);
    if (geometry.triangleCount() == 0 || vertexCount == 0) return "there is no geometry to bake";
    // Infinite or NaN coordinates would spoil the bounds and the tile numbers, which are cast from
    // float to int.
    if (!std::all_of(geometry.vertices.begin(), geometry.vertices.end(),
                     [](float v) { return std::isfinite(v); })) {
        return "the geometry has non-finite vertices";
    }
    if (geometry.triangles.size() != geometry.areas.size() * 3 ||
        !std::all_of(geometry.triangles.begin(), geometry.triangles.end(),
                     [vertexCount](int i) { return i >= 0 && i < vertexCount; }) ||
        !std::all_of(geometry.areas.begin(), geometry.areas.end(),
                     [](unsigned char a) { return a < kNavAreaCount; })) {
        return "the geometry's triangles do not match its vertices and areas";
    }
    return {};
}

// The measures in cells, as Recast takes them; the tile's box is set per tile.
rcConfig recastConfig(const NavMeshMeasures& m, const NavMeshSettings& settings) {
    rcConfig cfg{};
    cfg.cs = m.cellSize;
    cfg.ch = m.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    cfg.walkableHeight = int(std::ceil(m.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(m.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(m.agentRadius / cfg.cs));
    cfg.tileSize = m.tileSize;
    // The margin lets a tile see its neighbours' geometry, so erosion near its edge comes out as
    // it would in one large field.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    return cfg;
}

// The tiles over the geometry's bounds, and what each rasterises: the triangles and solids
// that reach into it or its border.
struct TileGrid {
    float bmin[3], bmax[3];
    int tilesX = 1, tilesZ = 1;
    float tileWorld = 0.0f, border = 0.0f;
    std::vector<std::vector<int>> triangles, solids;

    TileGrid(const NavGeometry& geometry, const rcConfig& cfg) {
        rcCalcBounds(geometry.vertices.data(), int(geometry.vertices.size() / 3), bmin, bmax);
        int gridWidth = 0, gridHeight = 0;
        rcCalcGridSize(bmin, bmax, cfg.cs, &gridWidth, &gridHeight);
        // Rounded up: 130 cells in tiles of 64 give 193 / 64 = 3 tiles. The minimum of 1 covers
        // geometry with no extent along an axis.
        tilesX = std::max(1, (gridWidth + cfg.tileSize - 1) / cfg.tileSize);
        tilesZ = std::max(1, (gridHeight + cfg.tileSize - 1) / cfg.tileSize);
        tileWorld = float(cfg.tileSize) * cfg.cs;
        border = float(cfg.borderSize) * cfg.cs;
    }
    int count() const { return tilesX * tilesZ; }

    void bin(const NavGeometry& geometry) {
        triangles.assign(std::size_t(count()), {});
        solids.assign(std::size_t(count()), {});
        for (int t = 0; t < geometry.triangleCount(); ++t) {
            // Starts turned inside out, with the minimum at the grid's far side, so the first
            // vertex sets both ends.
            float minX = bmax[0], maxX = bmin[0], minZ = bmax[2], maxZ = bmin[2];
            for (int k = 0; k < 3; ++k) {
                const float* v =
                    &geometry.vertices[std::size_t(geometry.triangles[std::size_t(t * 3 + k)]) * 3];
                minX = std::min(minX, v[0]);
                maxX = std::max(maxX, v[0]);
                minZ = std::min(minZ, v[2]);
                maxZ = std::max(maxZ, v[2]);
            }
            add(triangles, t, minX, maxX, minZ, maxZ);
        }
        for (std::size_t i = 0; i < geometry.solids.size(); ++i) {
            const NavGeometry::Solid& s = geometry.solids[i];
            // inputProblem() checks the vertices but not the solids, so those with non-finite
            // numbers are left out here, before their bounds are cast to tile numbers.
            if (!math::isFinite(s.center)) continue;
            Vector3 reach = glm::abs(s.halfAxes[0]) + glm::abs(s.halfAxes[1]) + glm::abs(s.halfAxes[2]);
            if (!math::isFinite(reach)) continue;
            add(solids, int(i), s.center.x - reach.x, s.center.x + reach.x, s.center.z - reach.z,
                s.center.z + reach.z);
        }
    }

    // The tile's box, border included, into the configuration.
    void place(rcConfig& cfg, int tx, int tz) const {
        cfg.bmin[0] = bmin[0] + float(tx) * tileWorld - border;
        cfg.bmin[1] = bmin[1];
        cfg.bmin[2] = bmin[2] + float(tz) * tileWorld - border;
        cfg.bmax[0] = bmin[0] + float(tx + 1) * tileWorld + border;
        cfg.bmax[1] = bmax[1];
        cfg.bmax[2] = bmin[2] + float(tz + 1) * tileWorld + border;
    }

private:
    void add(std::vector<std::vector<int>>& lists, int item, float minX, float maxX, float minZ,
             float maxZ) const {
        // Grown by the border, an item also lands in tiles it only comes near. With the same 16 m
        // tiles, one from x = 14 to 15 gives 12.75 / 16 and 16.25 / 16, so tiles 0 and 1 both list
        // it.
        int x0 = std::clamp(int(std::floor((minX - border - bmin[0]) / tileWorld)), 0, tilesX - 1);
        int x1 = std::clamp(int(std::floor((maxX + border - bmin[0]) / tileWorld)), 0, tilesX - 1);
        int z0 = std::clamp(int(std::floor((minZ - border - bmin[2]) / tileWorld)), 0, tilesZ - 1);
        int z1 = std::clamp(int(std::floor((maxZ + border - bmin[2]) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Row by row along x; bakeTiles() finds a tile's lists by the same formula.
                lists[std::size_t(z * tilesX + x)].push_back(item);
            }
        }
    }
};

// Recast's areas of the triangles (engine area + 1), none where too steep to walk.
std::vector<unsigned char> walkableAreas(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geometry) {
    std::vector<unsigned char> areas(geometry.areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // Shifted by one because 0 is Recast's null area, which would make engine area 0
        // unwalkable. Triangles too steep are set back to 0 below but stay in the list, so they
        // still block as obstacles.
        areas[i] = (unsigned char)(geometry.areas[i] + 1);
    }
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(),
                               int(geometry.vertices.size() / 3), geometry.triangles.data(),
                               geometry.triangleCount(), areas.data());
    return areas;
}

// Every tile with triangles baked into the data's layers; the error when one fails.
std::string bakeTiles(rcConfig cfg, const NavGeometry& geometry, const TileGrid& grid,
                      const std::vector<unsigned char>& areas, NavMeshData& data) {
    RecastLog ctx;
    std::vector<int> tris;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            const std::vector<int>& list = grid.triangles[std::size_t(tz * grid.tilesX + tx)];
            // Solids alone do not bring a tile in; addBox() adds triangles along with each solid.
            if (list.empty()) continue;
            tris.clear();
            tileAreas.clear();
            for (int t : list) {
                // The indices still point into the whole vertex array, which is handed to Recast
                // unsplit; only the triangle list is cut down to the tile.
                tris.insert(tris.end(), geometry.triangles.begin() + t * 3,
                            geometry.triangles.begin() + t * 3 + 3);
                tileAreas.push_back(areas[std::size_t(t)]);
            }
            grid.place(cfg, tx, tz);
            if (!bakeTile(ctx, cfg, geometry, tris, tileAreas,
                          grid.solids[std::size_t(tz * grid.tilesX + tx)], tx, tz, data)) {
                return fmt::format("tile ({}, {}) could not be baked ({}); a smaller tileSize may help", tx,
                                   tz, ctx.last.empty() ? "out of memory" : ctx.last);
            }
        }
    }
    return {};
}

} // namespace

NavMeshMeasures NavMeshMeasures::of(const NavMeshSettings& settings, const Vector3& origin) {
    NavMeshMeasures m;
    m.origin = origin;
    m.cellSize = settings.cellSize;
    m.cellHeight = settings.cellSize * 0.5f;
    m.tileSize = settings.tileSize;
    m.agentRadius = settings.agentRadius;
    m.agentHeight = settings.agentHeight;
    m.agentClimb = settings.agentClimb;
    return m;
}

std::optional<NavMeshData> bakeNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       std::string& error) {
    error = inputProblem(geometry, settings);
    if (!error.empty()) return std::nullopt;
    // recastConfig() does not read the origin, so zero does here; the real one is the grid's lower
    // corner, known only after the bounds are computed.
    rcConfig cfg = recastConfig(NavMeshMeasures::of(settings, Vector3(0.0f)), settings);
    TileGrid grid(geometry, cfg);
    // Checked before bin() allocates lists for each tile. With cells of 0.25 m and tiles of 64
    // cells, a tile is 16 m wide and the limit is reached at 64 x 64 tiles, about 1 km square.
    if (grid.count() > 4096) {
        error = fmt::format("the geometry spans {} x {} tiles; use larger cells or tiles", grid.tilesX,
                            grid.tilesZ);
        return std::nullopt;
    }
    grid.bin(geometry);
    RecastLog ctx;
    std::vector<unsigned char> areas = walkableAreas(ctx, cfg, geometry);

    NavMeshData data;
    data.measures = NavMeshMeasures::of(settings, Vector3(grid.bmin[0], grid.bmin[1], grid.bmin[2]));
    error = bakeTiles(cfg, geometry, grid, areas, data);
    if (!error.empty()) return std::nullopt;
    // The tiles can bake without error and still leave no layer, for instance when the slopes are
    // all too steep or erosion removes each narrow floor.
    if (data.layers.empty()) {
        error = "nothing in the geometry is walkable for the agent";
        return std::nullopt;
    }
    // Counted in layers, not grid tiles, since stacked floors give one grid tile several layers:
    // 300 layers make room for 512.
    data.measures.maxTiles = nextPowerOfTwo(int(data.layers.size()));
    return data;
}

} // namespace engine

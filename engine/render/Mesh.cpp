/*
 * Makes meshes from generated primitives, OBJ text or JSON mesh data, and computes what follows
 * from a mesh: normals, smoothed normals, skinned copies and bounds. The builder and the OBJ
 * reader fill vertices, normals and uvs as parallel arrays. Every three indices they add form a
 * triangle a, b, c whose cross(b - a, c - a) points out of the surface, the order
 * recalculateNormals relies on. Loading tries the primitive names first, then a .json file, then a
 * .obj file.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/MeshData.h"
#include "engine/scene/JsonFile.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <tuple>
#include <unordered_map>

namespace engine {
namespace {

// Each ring has 25 vertices for its 24 segments, as the seam is stored twice.
constexpr int kRoundSegments = 24; // around the Y axis
// Counted from pole to equator, so one ring spans 90 / 8 = 11.25 degrees.
constexpr int kHemisphereRings = 8;
constexpr float kRadius = 0.5f;

// Appends shapes to a mesh it does not own. Each shape notes the vertex count before it starts and
// offsets its indices by that, so several can share one mesh, as the cylinder's side and caps do.
struct MeshBuilder {
    Mesh& mesh;

    std::uint32_t vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        mesh.vertices.push_back(position);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // A flat grid facing normal, with up along its height; cross(up, right) is the normal.
    void grid(const Vector3& center, const Vector3& normal, const Vector3& up, float width, float height,
              int segments) {
        // normal and up must be perpendicular unit vectors; otherwise right is not of unit length
        // and the grid comes out narrower than width.
        Vector3 right = glm::cross(normal, up);
        Vector3 origin = center - right * (width * 0.5f) - up * (height * 0.5f);
        auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        // Both loops include the far edge: 10 segments give 11 x 11 = 121 vertices and 200
        // triangles.
        for (int j = 0; j <= segments; ++j) {
            for (int i = 0; i <= segments; ++i) {
                Vector2 uv{float(i) / float(segments), float(j) / float(segments)};
                vertex(origin + right * (uv.x * width) + up * (uv.y * height), normal, uv);
            }
        }
        // Vertices are stored row by row. With 10 segments, at(2, 1) is first + 1 * 11 + 2 = first
        // + 13.
        auto at = [&](int i, int j) { return first + std::uint32_t(j * (segments + 1) + i); };
        for (int j = 0; j < segments; ++j) {
            for (int i = 0; i < segments; ++i) {
                // Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and turn from up
                // towards right, so they face along normal.
                triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
                triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
            }
        }
    }

    // A surface of revolution around Y through the profile rows, listed top to bottom.
    struct Row {
        float radius, y;
        Vector2 normal; // (outward, up) in the profile plane
        // Texture coordinate along the profile, the same for the whole ring.
        float v;
    };
    void lathe(const std::vector<Row>& rows) {
        auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Row& row : rows) {
            // The last column repeats the first one's position with u = 1 instead of 0. Sharing
            // those vertices would squeeze the whole texture backwards into the last segment.
            for (int i = 0; i <= kRoundSegments; ++i) {
                // Angle 0 is +Z and a quarter turn is +X, as a positive yaw.
                float u = float(i) / float(kRoundSegments);
                float phi = u * 2.0f * std::numbers::pi_v<float>;
                Vector3 out{std::sin(phi), 0.0f, std::cos(phi)};
                vertex(out * row.radius + Vector3(0, row.y, 0),
                       math::normalized(out * row.normal.x + Vector3(0, row.normal.y, 0)), {u, row.v});
            }
        }
        auto at = [&](std::size_t j, int i) {
            return first + std::uint32_t(j * (kRoundSegments + 1) + std::size_t(i));
        };
        // Written as j + 1 < size, so an empty profile does not wrap the unsigned count around.
        for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
            for (int i = 0; i < kRoundSegments; ++i) {
                // Faces outward only if the rows run from top to bottom; the reverse order would
                // turn the surface inside out. Where a row shrinks to a pole, one triangle of each
                // pair has practically no area and the other closes the surface.
                triangle(at(j, i), at(j + 1, i + 1), at(j, i + 1));
                triangle(at(j, i), at(j + 1, i), at(j + 1, i + 1));
            }
        }
    }

    // A flat disc at height y facing up (sign 1) or down (sign -1).
    void cap(float y, float sign) {
        Vector3 normal{0, sign, 0};
        // The cap has its own rim vertices rather than the side's, since their normals point along
        // Y and their uvs differ. This keeps the edge sharp.
        std::uint32_t center = vertex({0, y, 0}, normal, {0.5f, 0.5f});
        auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= kRoundSegments; ++i) {
            float phi = float(i) / float(kRoundSegments) * 2.0f * std::numbers::pi_v<float>;
            Vector2 dir{std::sin(phi), std::cos(phi)};
            // The uvs trace the circle inscribed in the texture: the rim point at +X gets (1,
            // 0.5).
            vertex({dir.x * kRadius, y, dir.y * kRadius}, normal, Vector2(0.5f) + dir * 0.5f);
        }
        for (std::uint32_t i = 0; i < std::uint32_t(kRoundSegments); ++i) {
            // Going round from +Z to +X faces up, so the lower cap swaps the last two corners to
            // face down.
            if (sign > 0)
                triangle(center, first + i, first + i + 1);
            else
                triangle(center, first + i + 1, first + i);
        }
    }
};

// Rows of a half sphere of radius 0.5 centred at height centerY, from polar angle fromRing to toRing
// (in rings: 0 is the top pole, kHemisphereRings the equator, twice that the bottom pole).
void hemisphereRows(std::vector<MeshBuilder::Row>& rows, float centerY, int fromRing, int toRing,
                    float height) {
    for (int ring = fromRing; ring <= toRing; ++ring) {
        float theta = float(ring) / float(2 * kHemisphereRings) * std::numbers::pi_v<float>;
        float y = centerY + std::cos(theta) * kRadius;
        // height is that of the whole shape, centred on y = 0, so v runs from 0 at its bottom to 1
        // at its top. On the capsule (height 2) the upper equator at y = 0.5 gets 0.5 + 0.5 / 2 =
        // 0.75.
        rows.push_back({std::sin(theta) * kRadius, y, {std::sin(theta), std::cos(theta)}, 0.5f + y / height});
    }
}

} // namespace

std::shared_ptr<Mesh> Mesh::primitive(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b{*mesh};
    std::vector<MeshBuilder::Row> rows;
    switch (type) {
    case PrimitiveType::Cube:
        for (Vector3 n :
             {math::kRight, -math::kRight, math::kUp, -math::kUp, math::kForward, -math::kForward}) {
            // The top and bottom faces take forward as their up direction, because kUp is parallel
            // to their normals and the cross product in grid would be zero. Four separate vertices
            // per face, 24 in all, keep the edges hard.
            b.grid(n * 0.5f, n, std::abs(n.y) > 0.5f ? math::kForward : math::kUp, 1.0f, 1.0f, 1);
        }
        break;
    case PrimitiveType::Plane:
        b.grid({}, math::kUp, math::kForward, 10.0f, 10.0f, 10);
        break;
    case PrimitiveType::Quad:
        b.grid({}, -math::kForward, math::kUp, 1.0f, 1.0f, 1);
        break;
    case PrimitiveType::Sphere:
        hemisphereRows(rows, 0.0f, 0, 2 * kHemisphereRings, 1.0f);
        b.lathe(rows);
        break;
    case PrimitiveType::Capsule:
        hemisphereRows(rows, 0.5f, 0, kHemisphereRings, 2.0f);
        // The equator appears in both halves, at y = 0.5 and y = -0.5. lathe joins those two rows
        // like any others, which makes the straight wall between the domes.
        hemisphereRows(rows, -0.5f, kHemisphereRings, 2 * kHemisphereRings, 2.0f);
        b.lathe(rows);
        break;
    case PrimitiveType::Cylinder:
        b.lathe({{kRadius, 1.0f, {1, 0}, 1.0f}, {kRadius, -1.0f, {1, 0}, 0.0f}});
        b.cap(1.0f, 1.0f);
        b.cap(-1.0f, -1.0f);
        break;
    }
    return mesh;
}

namespace {

// OBJ is right-handed: X is mirrored, which also turns the winding around.
class ObjReader {
public:
    explicit ObjReader(std::string source) : m_source(std::move(source)) {}

    // Meant for one stream per reader, since positions, corners and the mesh build up in members.
    // Lines of other kinds, such as comments, groups and materials, are skipped, as are blank
    // ones.
    std::shared_ptr<Mesh> read(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++m_line;
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "v")
                m_positions.push_back(mirror(readVector<3>(words)));
            else if (kind == "vn")
                m_normals.push_back(mirror(readVector<3>(words)));
            else if (kind == "vt")
                m_uvs.push_back(readVector<2>(words));
            else if (kind == "f")
                face(words);
        }
        if (m_mesh->indices.empty()) throw LoadError(fmt::format("{}: no faces", m_source));
        // Only when no corner in the file named a normal; a single one keeps the file's normals as
        // they are.
        if (!m_hasNormals) m_mesh->recalculateNormals();
        return m_mesh;
    }

private:
    template <int N> glm::vec<N, float> readVector(std::istringstream& words) {
        glm::vec<N, float> v{0.0f};
        // Numbers beyond the first N on the line are ignored.
        for (int i = 0; i < N; ++i) {
            if (!(words >> v[i])) fail("expected a number");
        }
        return v;
    }
    static Vector3 mirror(Vector3 v) { return {-v.x, v.y, v.z}; }

    [[noreturn]] void fail(const std::string& what) const {
        throw LoadError(fmt::format("{}:{}: {}", m_source, m_line, what));
    }

    // 1-based, or negative counting back from the last element read.
    int resolve(const std::string& text, std::size_t count) const {
        int index = 0;
        try {
            index = std::stoi(text);
        } catch (const std::exception&) {
            fail(fmt::format("bad index '{}'", text));
        }
        // With 8 elements read so far, both "8" and "-1" resolve to 7. Index 0 is refused, and so
        // is an element that appears only later in the file.
        int resolved = index < 0 ? int(count) + index : index - 1;
        if (index == 0 || resolved < 0 || resolved >= int(count))
            fail(fmt::format("index {} out of range", index));
        return resolved;
    }

    std::uint32_t corner(const std::string& word) {
        std::array<std::string, 3> parts;
        std::size_t part = 0;
        for (char c : word) {
            // Empty parts are kept: "5//2" splits into "5", "" and "2", a corner without a uv. A
            // third slash is an error.
            if (c == '/') {
                if (++part == parts.size()) fail(fmt::format("bad corner '{}'", word));
            } else {
                parts[part] += c;
            }
        }
        int p = resolve(parts[0], m_positions.size());
        int t = parts[1].empty() ? -1 : resolve(parts[1], m_uvs.size());
        int n = parts[2].empty() ? -1 : resolve(parts[2], m_normals.size());
        m_hasNormals = m_hasNormals || n >= 0;
        // OBJ indexes positions, uvs and normals separately, while the mesh has one index for all
        // three, so each distinct combination becomes a vertex. "1/1/1" and "1/2/1" make two
        // vertices at one position; a repeated "1/1/1" reuses the first. The key holds resolved
        // indices, so relative and absolute spellings match.
        auto key = std::make_tuple(p, t, n);
        if (auto it = m_corners.find(key); it != m_corners.end()) return it->second;
        m_mesh->vertices.push_back(m_positions[std::size_t(p)]);
        m_mesh->uvs.push_back(t >= 0 ? m_uvs[std::size_t(t)] : Vector2{0.0f});
        // The zero keeps the arrays parallel; recalculateNormals overwrites it if the file has no
        // normals at all.
        m_mesh->normals.push_back(n >= 0 ? m_normals[std::size_t(n)] : Vector3{0.0f});
        auto index = static_cast<std::uint32_t>(m_mesh->vertices.size() - 1);
        m_corners.emplace(key, index);
        return index;
    }

    void face(std::istringstream& words) {
        std::vector<std::uint32_t> polygon;
        std::string word;
        while (words >> word)
            polygon.push_back(corner(word));
        if (polygon.size() < 3) fail("a face needs three corners");
        // Splits the polygon into a fan around its first corner, which suits convex faces. A quad
        // 0 1 2 3 becomes (0, 2, 1) and (0, 3, 2), reversed to make up for the mirrored X.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            m_mesh->indices.insert(m_mesh->indices.end(), {polygon[0], polygon[i + 1], polygon[i]});
        }
    }

    std::string m_source;
    int m_line = 0;
    std::vector<Vector3> m_positions, m_normals;
    std::vector<Vector2> m_uvs;
    // From resolved position, uv and normal indices (-1 for none) to the mesh vertex made for
    // them.
    std::map<std::tuple<int, int, int>, std::uint32_t> m_corners;
    bool m_hasNormals = false;
    std::shared_ptr<Mesh> m_mesh = std::make_shared<Mesh>();
};

} // namespace

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in the vertex's sum.
        Vector3 n = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k)
            normals[indices[i + k]] += n;
    }
    for (Vector3& n : normals)
        n = math::normalized(n);
}

namespace {

// Positions are matched exactly, without a tolerance. The multipliers tell the axes apart, so that
// (1, 0, 0) and (0, 1, 0) do not cancel to the same hash.
struct PositionHash {
    std::size_t operator()(const Vector3& p) const {
        std::hash<float> h;
        return h(p.x) ^ (h(p.y) * 31) ^ (h(p.z) * 961);
    }
};

} // namespace

// Gives vertices at the same position one common normal, even where hard edges or uv seams split
// them. At a cube's corner the three face normals add up to (1, 1, 1), so all three copies get
// about (0.58, 0.58, 0.58). The result is built on the first call and kept.
const std::vector<Vector3>& Mesh::smoothNormals() const {
    if (m_smoothNormals) return *m_smoothNormals;
    std::unordered_map<Vector3, Vector3, PositionHash> sums;
    for (std::size_t i = 0; i < vertices.size() && i < normals.size(); ++i)
        sums[vertices[i]] += normals[i];
    std::vector<Vector3>& smooth = m_smoothNormals.emplace();
    smooth.reserve(vertices.size());
    for (const Vector3& v : vertices)
        smooth.push_back(math::normalized(sums[v]));
    return smooth;
}

// Needs a boneWeights entry for each vertex and a matrix for each bone that has weight. The
// weights should add up to 1, as the sum is not divided by their total. With weights 0.75 and
// 0.25, where the first bone moves by 4 along X and the second stays, the vertex moves by 3.
void Mesh::skinVertices(const std::vector<Matrix4>& bones, std::vector<Vector3>& out) const {
    out.resize(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        const BoneWeight& w = boneWeights[v];
        const Vector4 p(vertices[v], 1.0f);
        Vector4 sum(0.0f);
        for (std::size_t k = 0; k < BoneWeight::kMaxBones; ++k) {
            // Unused slots are skipped before their bone index is looked up.
            if (w.weights[k] > 0.0f) sum += w.weights[k] * (bones[w.bones[k]] * p);
        }
        out[v] = Vector3(sum);
    }
}

void Mesh::skinDirections(const std::vector<Matrix4>& bones, const std::vector<Vector3>& directions,
                          std::vector<Vector3>& out) const {
    // Each bone's cofactor matrix: the inverse transpose up to scale, which the normalising takes away.
    std::vector<glm::mat3> turns(bones.size());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Vector3 x(bones[b][0]), y(bones[b][1]), z(bones[b][2]);
        // The columns are cross products, so nothing is divided and a bone flattened along one
        // axis still gives finite values. A scale of (2, 1, 1) turns (1, 1, 0) into (1, 2, 0),
        // which stays perpendicular to the stretched surface. A mirroring bone has a negative
        // determinant, which would flip the directions; the factor -1 turns them back.
        turns[b] = glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)) *
                   (glm::dot(x, glm::cross(y, z)) < 0.0f ? -1.0f : 1.0f);
    }
    out.resize(directions.size());
    // directions runs parallel to the vertices, as entry v is blended with the weights of vertex
    // v.
    for (std::size_t v = 0; v < directions.size(); ++v) {
        const BoneWeight& w = boneWeights[v];
        Vector3 sum(0.0f);
        for (std::size_t k = 0; k < BoneWeight::kMaxBones; ++k) {
            if (w.weights[k] > 0.0f) sum += w.weights[k] * (turns[w.bones[k]] * directions[v]);
        }
        out[v] = math::normalized(sum);
    }
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not zero, so a mesh away from the origin does not get a box
    // stretched to reach it. The whole list is scanned on each call.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::fromMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::loadAsset(ResourceCache& cache, const std::string& path) {
    static const std::map<std::string, PrimitiveType> kPrimitives{
        {"Primitives/Sphere", PrimitiveType::Sphere},     {"Primitives/Capsule", PrimitiveType::Capsule},
        {"Primitives/Cylinder", PrimitiveType::Cylinder}, {"Primitives/Cube", PrimitiveType::Cube},
        {"Primitives/Plane", PrimitiveType::Plane},       {"Primitives/Quad", PrimitiveType::Quad}};
    if (auto it = kPrimitives.find(path); it != kPrimitives.end()) return primitive(it->second);

    // An existing .json file settles the choice: if it cannot be read, the result is null and the
    // .obj is not tried.
    if (std::filesystem::path data = cache.file(path, ".json"); fileExists(data)) {
        std::optional<Json> json = cache.readJson(path);
        if (!json) return nullptr;
        try {
            LoadContext context(data.string());
            return readMeshData(*json, context);
        } catch (const LoadError& e) {
            Log::error(e.what());
            return nullptr;
        }
    }
    std::filesystem::path file = cache.file(path, ".obj");
    std::ifstream in(file);
    if (!in) {
        Log::error(fmt::format("The mesh '{}' could not be found ({})", path, file.string()));
        return nullptr;
    }
    try {
        return ObjReader(file.string()).read(in);
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

} // namespace engine

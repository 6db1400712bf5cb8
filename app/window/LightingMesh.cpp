#include "app/window/LightingMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace app {
namespace {

constexpr int kMaxSplits = 16;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

using Triangle = std::array<std::uint32_t, 3>;

engine::Vector3 unit(const engine::Vector3& v) {
    float length = glm::length(v);
    return length > 0.0f ? v / length : engine::Vector3(0.0f); // also when it is not a number
}

// How many pieces a side of that length is cut into. One up to half as long again as the
// spacing stays whole: a small box's light changes little across it, and boxes are many.
int pieces(float length, float spacing) {
    if (!(length > 1.5f * spacing)) return 1; // written so that a length that is not a number gives 1
    return int(std::min(std::ceil(length / spacing), float(1 << (kMaxSplits / 2))));
}

class Splitter {
public:
    Splitter(const engine::Mesh& in, float spacing)
        : m_in(in), m_spacing(spacing), m_copies(in.vertices.size(), kNone) {}

    // A parallelogram p0 p1 p2 p3, its triangles p0 p1 p2 and p0 p2 p3, as a grid of cells.
    void grid(const std::array<std::uint32_t, 4>& p) {
        const auto& v = m_in.vertices;
        int nu = pieces(glm::distance(v[p[0]], v[p[1]]), m_spacing);
        int nv = pieces(glm::distance(v[p[0]], v[p[3]]), m_spacing);
        auto first = std::uint32_t(m_out.vertices.size());
        for (int j = 0; j <= nv; ++j) {
            for (int i = 0; i <= nu; ++i)
                addBlend(p, float(i) / float(nu), float(j) / float(nv));
        }
        auto at = [&](int i, int j) { return first + std::uint32_t(j * (nu + 1) + i); };
        for (int j = 0; j < nv; ++j) {
            for (int i = 0; i < nu; ++i) {
                m_out.indices.insert(m_out.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                m_out.indices.insert(m_out.indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        }
    }

    // A triangle halved across its longest edge until every edge is short enough.
    void halve(const Triangle& triangle) {
        std::vector<std::pair<Triangle, int>> pending{
            {{copy(triangle[0]), copy(triangle[1]), copy(triangle[2])}, 0}};
        while (!pending.empty()) {
            auto [t, splits] = pending.back();
            pending.pop_back();
            int longest = 0;
            float length = 0.0f;
            for (int k = 0; k < 3; ++k) {
                float l = glm::distance(m_out.vertices[t[k]], m_out.vertices[t[(k + 1) % 3]]);
                if (l > length) longest = k, length = l;
            }
            std::uint32_t a = t[longest], b = t[(longest + 1) % 3], c = t[(longest + 2) % 3];
            if (!(length > m_spacing) || splits == kMaxSplits) {
                m_out.indices.insert(m_out.indices.end(), {a, b, c});
                continue;
            }
            std::uint32_t m = middle(a, b);
            pending.push_back({{a, m, c}, splits + 1});
            pending.push_back({{m, b, c}, splits + 1});
        }
    }

    engine::Mesh take() { return std::move(m_out); }

private:
    void add(const engine::Vector3& position, const engine::Vector3& normal, const engine::Vector2& uv) {
        m_out.vertices.push_back(position);
        m_out.normals.push_back(unit(normal));
        m_out.uvs.push_back(uv);
    }
    // The point at (u, v) of the parallelogram, its normal and uv blended from the corners'.
    void addBlend(const std::array<std::uint32_t, 4>& p, float u, float v) {
        const float w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
        engine::Vector3 position = m_in.vertices[p[0]] + (m_in.vertices[p[1]] - m_in.vertices[p[0]]) * u +
                                   (m_in.vertices[p[3]] - m_in.vertices[p[0]]) * v;
        engine::Vector3 normal{0.0f};
        engine::Vector2 uv{0.0f};
        for (int k = 0; k < 4; ++k) {
            normal += m_in.normals[p[k]] * w[k];
            uv += m_in.uvs[p[k]] * w[k];
        }
        add(position, normal, uv);
    }
    std::uint32_t copy(std::uint32_t index) {
        if (m_copies[index] == kNone) {
            m_copies[index] = std::uint32_t(m_out.vertices.size());
            add(m_in.vertices[index], m_in.normals[index], m_in.uvs[index]);
        }
        return m_copies[index];
    }
    std::uint32_t middle(std::uint32_t a, std::uint32_t b) {
        auto [it, added] = m_middles.try_emplace(std::minmax(a, b), std::uint32_t(m_out.vertices.size()));
        if (added) {
            const engine::Mesh& o = m_out;
            add((o.vertices[a] + o.vertices[b]) * 0.5f, o.normals[a] + o.normals[b],
                (o.uvs[a] + o.uvs[b]) * 0.5f);
        }
        return it->second;
    }

    const engine::Mesh& m_in;
    float m_spacing;
    engine::Mesh m_out;
    std::vector<std::uint32_t> m_copies; // each input vertex's copy in the output, for halving
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> m_middles;
};

// Whether the triangles a b c and b a d make a parallelogram; its corners then, in grid order.
bool parallelogram(const engine::Mesh& mesh, const Triangle& t, int edge, std::uint32_t d,
                   std::array<std::uint32_t, 4>& corners) {
    std::uint32_t a = t[edge], b = t[(edge + 1) % 3], c = t[(edge + 2) % 3];
    const auto& v = mesh.vertices;
    float size = glm::distance(v[a], v[b]);
    if (!(glm::distance(v[a] + v[b], v[c] + v[d]) <= 1e-5f * size)) return false;
    corners = {b, c, a, d};
    return true;
}

} // namespace

engine::Mesh splitForLighting(const engine::Mesh& mesh, float spacing) {
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        triangles.push_back({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> edges; // a directed edge's triangle
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            edges.emplace(std::pair(triangles[i][k], triangles[i][(k + 1) % 3]), i);
    }
    Splitter splitter(mesh, spacing);
    std::vector<bool> done(triangles.size(), false);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (done[i]) continue;
        const Triangle& t = triangles[i];
        for (int k = 0; k < 3 && !done[i]; ++k) {
            auto other = edges.find({t[(k + 1) % 3], t[k]});
            if (other == edges.end() || other->second == i || done[other->second]) continue;
            const Triangle& u = triangles[other->second];
            std::uint32_t d = u[0] + u[1] + u[2] - t[k] - t[(k + 1) % 3]; // its corner off the edge
            std::array<std::uint32_t, 4> corners;
            if (!parallelogram(mesh, t, k, d, corners)) continue;
            splitter.grid(corners);
            done[i] = done[other->second] = true;
        }
        if (!done[i]) splitter.halve(t);
        done[i] = true;
    }
    return splitter.take();
}

} // namespace app

/*
 * Merges static renderers into world-space batches and keeps a light sum at each of their
 * vertices. update hashes the statics and, when the hash differs from the last one, passes the
 * mergeable ones to rebuild, which places, splits, groups and uploads them. light has to follow,
 * because new batches are dark and rebuild empties m_lights to have them lit; otherwise it
 * relights only the batches a changed light reaches. For drawing, facingsSeenFrom picks among the
 * index runs that sortByFacing laid out.
 */
#include "app/window/StaticBatches.h"

#include "app/window/LightingMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace app {
namespace {

constexpr float kCellSize = 8.0f; // metres: batches small enough to cull and to draw near to far
// Low enough that a storey's walls, its floor and its ceiling fall apart, so that the lights
// stopped by floors and ceilings leave the other storeys' batches.
constexpr float kCellHeight = 1.5f;
constexpr std::size_t kMaxBatchVertices = 1u << 16;

// The shifts make the result depend on the order of the values, so the same renderers in another
// order give another signature.
void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// A renderer's mesh placed in the world, its normals of unit length.
engine::Mesh placed(const engine::Mesh& mesh, const engine::Matrix4& world) {
    // The inverse transpose keeps normals square to their surface under uneven scale. With x
    // doubled, normal (1, 1, 0) becomes (0.5, 1, 0), still square to the edge (1, -1, 0), which is
    // now (2, -1, 0).
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(world)));
    engine::Mesh out;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        engine::Vector3 n = i < mesh.normals.size() ? turn * mesh.normals[i] : engine::Vector3(0.0f);
        float length = glm::length(n);
        out.vertices.push_back(engine::Vector3(world * engine::Vector4(mesh.vertices[i], 1.0f)));
        out.normals.push_back(length > 0.0f ? n / length : engine::Vector3(0.0f));
        out.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vector2(0.0f));
    }
    out.indices = mesh.indices;
    return out;
}

void append(engine::Mesh& merged, const engine::Mesh& part) {
    // Taken before the vertices are added: behind 100 vertices already merged, the part's index 2
    // becomes 102.
    auto first = std::uint32_t(merged.vertices.size());
    merged.vertices.insert(merged.vertices.end(), part.vertices.begin(), part.vertices.end());
    merged.normals.insert(merged.normals.end(), part.normals.begin(), part.normals.end());
    merged.uvs.insert(merged.uvs.end(), part.uvs.begin(), part.uvs.end());
    for (std::uint32_t index : part.indices)
        merged.indices.push_back(first + index);
}

// Along axis / 2, negative for odd ones.
engine::Vector3 facingAxis(std::size_t facing) {
    engine::Vector3 axis(0.0f);
    axis[int(facing / 2)] = facing % 2 ? -1.0f : 1.0f;
    return axis;
}

// Which way a triangle faces: the axis its winding's normal lies along, or the last run.
std::size_t facingOf(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    // Front faces wind clockwise in the engine's left-handed space: this points out of them.
    engine::Vector3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    for (std::size_t facing = 0; facing + 1 < kFacings && length > 0.0f; ++facing) {
        // This allows about 0.8 degrees of tilt. A triangle without area has length 0, skips the
        // loop and lands in the last run.
        if (glm::dot(normal, facingAxis(facing)) > 0.9999f * length) return facing;
    }
    return kFacings - 1;
}

// The merged mesh's triangles ordered in their facing runs.
FacingRuns sortByFacing(engine::Mesh& merged) {
    std::array<std::vector<std::uint32_t>, kFacings> triangles;
    FacingRuns runs;
    for (FacingRun& run : runs)
        run.nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 2 < merged.indices.size(); i += 3) {
        const std::uint32_t* t = &merged.indices[i];
        const engine::Vector3 corners[3] = {merged.vertices[t[0]], merged.vertices[t[1]],
                                            merged.vertices[t[2]]};
        std::size_t facing = facingOf(corners[0], corners[1], corners[2]);
        triangles[facing].insert(triangles[facing].end(), t, t + 3);
        for (const engine::Vector3& corner : corners) {
            // Heights are measured along the facing's own axis, so a -x face at x = 5 has height
            // -5. The last run has no axis and takes 0.
            float height = facing + 1 < kFacings ? glm::dot(corner, facingAxis(facing)) : 0.0f;
            runs[facing].nearest = std::min(runs[facing].nearest, height);
        }
    }
    // Only the indices are reordered. The vertices keep their places, so positions, normals and
    // light values still match one to one.
    merged.indices.clear();
    for (std::size_t facing = 0; facing < kFacings; ++facing) {
        runs[facing].first = GLsizei(merged.indices.size());
        runs[facing].count = GLsizei(triangles[facing].size());
        merged.indices.insert(merged.indices.end(), triangles[facing].begin(), triangles[facing].end());
    }
    return runs;
}

// The batch of a merged mesh, unlit.
StaticBatches::Batch batchOf(engine::Mesh& merged, const std::shared_ptr<engine::Material>& material,
                             int layer) {
    // Sorting has to come before uploadMesh, or the buffer would hold the old order and the runs
    // would cover the wrong triangles.
    FacingRuns facings = sortByFacing(merged);
    StaticBatches::Batch batch{uploadMesh(merged), {material},         layer,  {}, merged.vertices,
                               merged.normals,     GlObject::buffer(), facings};
    batch.bounds = batch.mesh.bounds;
    std::vector<engine::Vector3> dark(merged.vertices.size(), engine::Vector3(0.0f));
    glBindVertexArray(batch.mesh.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, batch.light.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dark.size() * sizeof(engine::Vector3)), dark.data(),
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(kStaticLight);
    // The vertex array records the buffer bound at this call, so relight can refill that buffer
    // later without touching the array.
    glVertexAttribPointer(kStaticLight, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return batch;
}

void relight(StaticBatches::Batch& batch, const std::vector<SceneLight>& lights) {
    std::vector<const SceneLight*> reaching;
    for (const SceneLight& light : lights) {
        if (light.reaches(batch.bounds)) reaching.push_back(&light);
    }
    // The sum is made anew from all reaching lights, not adjusted by the changed ones. It has one
    // value per vertex, which is the size batchOf allocated, so it can be written in place.
    std::vector<engine::Vector3> sums(batch.positions.size(), engine::Vector3(0.0f));
    for (std::size_t i = 0; i < sums.size(); ++i) {
        for (const SceneLight* light : reaching)
            sums[i] += light->diffuseAt(batch.positions[i], batch.normals[i]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, batch.light.id());
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sums.size() * sizeof(engine::Vector3)), sums.data());
}

bool mergeable(const Drawn& drawn) {
    if (drawn.mesh->indices.empty()) return false;
    // An index past the vertices: such a mesh draws nothing, as it would unmerged.
    for (std::uint32_t index : drawn.mesh->indices) {
        if (index >= drawn.mesh->vertices.size()) return false;
    }
    for (const auto& material : drawn.renderer->sharedMaterials()) {
        // One transparent material keeps the whole renderer out of the merge; a null one does not.
        if (material && isTransparent(*material)) return false;
    }
    return true;
}

} // namespace

std::uint32_t StaticBatches::Batch::facingsSeenFrom(const engine::Vector3& eye) const {
    std::uint32_t seen = 0;
    // A floor facing y at height 0 is kept for an eye at y = 1.5 and dropped for one at y = -1.
    // With faces at several heights the lowest decides, so some of the run may still face away.
    // The last run has no common axis and is kept whenever it has triangles.
    for (std::size_t facing = 0; facing < kFacings; ++facing) {
        const FacingRun& run = facings[facing];
        // A face is seen from the front only by an eye beyond its plane, out along its axis.
        if (run.count > 0 && (facing + 1 == kFacings || glm::dot(eye, facingAxis(facing)) > run.nearest))
            seen |= 1u << facing;
    }
    return seen;
}

bool isTransparent(const engine::Material& material) {
    // A material without _Color counts as opaque. An alpha of 254/255, about 0.996, is already
    // transparent.
    return material.hasProperty("_Color") && material.color().a < 0.999f;
}

void StaticBatches::update(const std::vector<Drawn>& statics, std::vector<Drawn>& unmerged) {
    std::size_t signature = statics.size();
    for (const Drawn& drawn : statics) {
        mix(signature, std::hash<const void*>()(drawn.renderer));
        mix(signature, drawn.renderer->transform().version());
        mix(signature, std::hash<const void*>()(drawn.mesh.get()));
        for (const auto& material : drawn.renderer->sharedMaterials())
            mix(signature, std::hash<const void*>()(material.get()));
    }
    if (signature != m_signature) {
        m_signature = signature;
        std::vector<Drawn> merged;
        m_unmerged.clear();
        for (const Drawn& drawn : statics)
            (mergeable(drawn) ? merged : m_unmerged).push_back(drawn);
        rebuild(merged);
    }
    // Added to what the caller's list holds, on each call, from the stored list, since the sorting
    // out happens only on a change.
    unmerged.insert(unmerged.end(), m_unmerged.begin(), m_unmerged.end());
}

void StaticBatches::light(const std::vector<SceneLight>& lights) {
    if (lights == m_lights) return;
    std::vector<const SceneLight*> changed;
    auto missing = [](const SceneLight& light, const std::vector<SceneLight>& from) {
        return std::find(from.begin(), from.end(), light) == from.end();
    };
    // A light that moved is missing both ways: its new state is found here and its old one in the
    // next loop, so the batches it left are relit as well as those it now reaches.
    for (const SceneLight& light : lights) {
        if (missing(light, m_lights)) changed.push_back(&light);
    }
    for (const SceneLight& light : m_lights) {
        if (missing(light, lights)) changed.push_back(&light);
    }
    for (Batch& batch : m_batches) {
        if (std::any_of(changed.begin(), changed.end(),
                        [&](const SceneLight* light) { return light->reaches(batch.bounds); }))
            relight(batch, lights);
    }
    // changed may point into m_lights, so the assignment waits until the batches are done.
    m_lights = lights;
}

void StaticBatches::rebuild(const std::vector<Drawn>& mergeable) {
    m_batches.clear();
    m_lights.clear(); // the new batches are dark: every light is new to them
    using Key = std::tuple<const engine::Material*, int, int, int, int>;
    struct Group {
        std::shared_ptr<engine::Material> material;
        int layer;
        std::vector<engine::Mesh> meshes{1};
    };
    std::map<Key, Group> groups;
    for (const Drawn& drawn : mergeable) {
        const engine::Renderer* renderer = drawn.renderer;
        const engine::Mesh* mesh = drawn.mesh.get();
        const engine::Matrix4& world = renderer->transform().localToWorldMatrix();
        engine::Vector3 center = engine::Vector3(world * engine::Vector4(mesh->bounds().center, 1.0f));
        engine::Mesh part = splitForLighting(placed(*mesh, world), kLightSpacing);
        int layer = renderer->gameObject().layer();
        for (const auto& material : renderer->sharedMaterials()) {
            // floor and not a plain cast: a center at x = -3 gives -1, where a cast of -0.375
            // would give 0 and join the cells on both sides of the origin. The center alone picks
            // the cell, so a large mesh reaches into its neighbours.
            Key key{material.get(), layer, int(std::floor(center.x / kCellSize)),
                    int(std::floor(center.y / kCellHeight)), int(std::floor(center.z / kCellSize))};
            Group& group = groups.try_emplace(key, Group{material, layer}).first->second;
            if (group.meshes.back().vertices.size() + part.vertices.size() > kMaxBatchVertices)
                group.meshes.emplace_back();
            // A renderer with several materials has its whole mesh added once for each of them.
            append(group.meshes.back(), part);
        }
    }
    for (auto& [key, group] : groups) {
        for (engine::Mesh& merged : group.meshes)
            m_batches.push_back(batchOf(merged, group.material, group.layer));
    }
}

} // namespace app

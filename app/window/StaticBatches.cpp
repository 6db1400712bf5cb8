#include "app/window/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace app {
namespace {

constexpr float kCellSize = 16.0f; // metres: batches stay small enough to cull
// Low enough that a storey's walls, its floor and its ceiling fall apart, so that the lights
// stopped by floors and ceilings leave the other storeys' batches.
constexpr float kCellHeight = 1.5f;
constexpr std::size_t kMaxBatchVertices = 1u << 16;

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

bool mergeable(const Drawn& drawn) {
    if (drawn.mesh->indices.empty()) return false;
    for (const auto& material : drawn.renderer->sharedMaterials()) {
        if (material && isTransparent(*material)) return false;
    }
    return true;
}

} // namespace

bool isTransparent(const engine::Material& material) {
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
    unmerged.insert(unmerged.end(), m_unmerged.begin(), m_unmerged.end());
}

void StaticBatches::rebuild(const std::vector<Drawn>& mergeable) {
    m_batches.clear();
    using Key = std::tuple<const engine::Material*, int, int, int, int>;
    struct Group {
        std::shared_ptr<engine::Material> material;
        int layer;
        std::vector<engine::Mesh> meshes{1};
    };
    std::map<Key, Group> groups;
    for (const auto& [renderer, mesh] : mergeable) {
        const engine::Matrix4& world = renderer->transform().localToWorldMatrix();
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
        engine::Vector3 center = engine::Vector3(world * engine::Vector4(mesh->bounds().center, 1.0f));
        int layer = renderer->gameObject().layer();
        for (const auto& material : renderer->sharedMaterials()) {
            Key key{material.get(), layer, int(std::floor(center.x / kCellSize)),
                    int(std::floor(center.y / kCellHeight)), int(std::floor(center.z / kCellSize))};
            Group& group = groups.try_emplace(key, Group{material, layer}).first->second;
            if (group.meshes.back().vertices.size() + mesh->vertices.size() > kMaxBatchVertices)
                group.meshes.emplace_back();
            engine::Mesh& merged = group.meshes.back();
            auto first = std::uint32_t(merged.vertices.size());
            for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
                merged.vertices.push_back(engine::Vector3(world * engine::Vector4(mesh->vertices[i], 1.0f)));
                merged.normals.push_back(i < mesh->normals.size() ? normals * mesh->normals[i]
                                                                  : engine::Vector3(0.0f));
                merged.uvs.push_back(i < mesh->uvs.size() ? mesh->uvs[i] : engine::Vector2(0.0f));
            }
            for (std::uint32_t index : mesh->indices)
                merged.indices.push_back(first + index);
        }
    }
    for (auto& [key, group] : groups) {
        for (const engine::Mesh& merged : group.meshes) {
            GpuMesh gpu = uploadMesh(merged);
            engine::Bounds bounds = gpu.bounds;
            m_batches.push_back({std::move(gpu), {group.material}, group.layer, bounds});
        }
    }
}

} // namespace app

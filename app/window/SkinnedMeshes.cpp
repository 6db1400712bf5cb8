/*
 * Keeps one CPU-deformed copy of the mesh for each skinned renderer. beginFrame marks the copies
 * stale, and the first deform of the frame, reached through deformed or turn, skins and uploads
 * again; later calls reuse that result.
 */
#include "app/window/SkinnedMeshes.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace app {

void SkinnedMeshes::beginFrame() {
    std::erase_if(m_entries, [](const auto& entry) { return !entry.second.renderer; });
    for (auto& [renderer, entry] : m_entries)
        entry.fresh = false;
}

SkinnedMeshes::Entry& SkinnedMeshes::deform(const engine::SkinnedMeshRenderer& renderer) {
    Entry& entry = m_entries[&renderer];
    // A new renderer at a freed one's address, or a mesh swapped, starts a buffer of its own.
    if (entry.renderer.get() != &renderer || entry.source != renderer.sharedMesh) {
        // The pose starts as a full copy because skinning writes only its vertices and normals.
        // fresh is false in the new entry, so the block below fills it at once.
        entry = Entry{const_cast<engine::SkinnedMeshRenderer*>(&renderer),
                      renderer.sharedMesh,
                      *renderer.sharedMesh,
                      {},
                      uploadMesh(*renderer.sharedMesh, GL_DYNAMIC_DRAW)};
    }
    if (!entry.fresh) {
        renderer.boneMatrices(entry.bones);
        entry.source->skinVertices(entry.bones, entry.pose.vertices);
        entry.source->skinDirections(entry.bones, entry.source->normals, entry.pose.normals);
        writeVertices(entry.gpu, entry.pose);
        entry.fresh = true;
    }
    return entry;
}

const GpuMesh& SkinnedMeshes::deformed(const engine::SkinnedMeshRenderer& renderer) {
    return deform(renderer).gpu;
}

void SkinnedMeshes::turn(const engine::SkinnedMeshRenderer& renderer,
                         const std::vector<engine::Vector3>& directions, std::vector<engine::Vector3>& out) {
    // This also brings entry.bones up to the current frame.
    Entry& entry = deform(renderer);
    entry.source->skinDirections(entry.bones, directions, out);
}

} // namespace app

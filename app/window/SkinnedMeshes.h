#pragma once
// The meshes of skinned renderers, deformed by their bones on the CPU into vertex buffers of
// their own, at most once a frame each. The window's draws are instanced by mesh and model
// matrix, and every mesh program (the materials' shaders, the depth pass, the outline's mask
// and fill) places its vertices by that matrix alone: a mesh deformed into world space draws
// through all of them unchanged, with the identity as its model matrix. The killer's body, a
// few hundred vertices, costs a few microseconds a frame so.
#include "app/window/GpuResources.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class SkinnedMeshRenderer;
}

namespace app {

class SkinnedMeshes {
public:
    // Once a frame, before drawing: each mesh is deformed again when it is next asked for,
    // and those of renderers that are gone are freed.
    void beginFrame();
    // The mesh of a skinned renderer (SkinnedMeshRenderer::skinned) where its bones hold it
    // this frame, in world space.
    const GpuMesh& deformed(const engine::SkinnedMeshRenderer& renderer);
    // Directions given per vertex of the renderer's mesh (the outline's smoothed normals), turned
    // by its bones as they stand this frame.
    void turn(const engine::SkinnedMeshRenderer& renderer, const std::vector<engine::Vector3>& directions,
              std::vector<engine::Vector3>& out);

private:
    struct Entry {
        engine::Ref<engine::SkinnedMeshRenderer> renderer;
        std::shared_ptr<const engine::Mesh> source;
        engine::Mesh pose; // the source with its vertices and normals where the bones hold them
        std::vector<engine::Matrix4> bones;
        GpuMesh gpu;
        bool fresh = false; // deformed this frame
    };
    Entry& deform(const engine::SkinnedMeshRenderer& renderer);

    std::map<const engine::SkinnedMeshRenderer*, Entry> m_entries;
};

} // namespace app

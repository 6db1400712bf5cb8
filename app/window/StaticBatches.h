#pragma once
// Static geometry merged into few large meshes: the renderers on static objects that share
// a material, a layer and a cell of space are drawn as one. The merge is redone whenever the
// set of static renderers, their poses, meshes or materials change.
#include "app/window/GpuResources.h"
#include "app/window/SceneContents.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace app {

class StaticBatches {
public:
    struct Batch {
        GpuMesh mesh;                                             // in world space
        std::vector<std::shared_ptr<engine::Material>> materials; // the one they share
        int layer = 0;
        engine::Bounds bounds;
    };

    // Renderers that cannot be merged (transparent or meshless) are left in unmerged.
    void update(const std::vector<Drawn>& statics, std::vector<Drawn>& unmerged);
    const std::vector<Batch>& batches() const { return m_batches; }

private:
    void rebuild(const std::vector<Drawn>& mergeable);

    std::size_t m_signature = 0;
    std::vector<Batch> m_batches;
    std::vector<Drawn> m_unmerged;
};

// True for a material drawn blended, after the opaque objects: its colour is not opaque.
bool isTransparent(const engine::Material& material);

} // namespace app

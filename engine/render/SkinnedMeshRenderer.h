#pragma once
// Draws a mesh deformed by a skeleton. The bones are transforms of the scene (the ragdoll's
// bodies move the same nodes), in the order of the mesh's bone indices.
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    Ref<Transform> rootBone; // the bounds follow it; without one, the renderer's own transform
    std::vector<Ref<Transform>> bones;

    static void reflect(Reflector<SkinnedMeshRenderer>& r);
    Bounds bounds() const override;
    const Mesh* drawnMesh() const override { return sharedMesh.get(); }
};

} // namespace engine

#pragma once
// Draws a mesh deformed by a skeleton. The bones are transforms of the scene (the ragdoll's
// bodies move the same nodes), one for each of the mesh's bind poses, in their order; each
// vertex follows its bones by its weights (Mesh.h). A mesh without bones, or whose bind poses
// and bones differ in number, is drawn rigid, placed by the renderer's own transform.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    Ref<Transform> rootBone; // a rigid mesh's bounds follow it; without one, the renderer's own transform
    std::vector<Ref<Transform>> bones;

    static void reflect(Reflector<SkinnedMeshRenderer>& r);
    // A skinned mesh with another number of bones than it lists is said once here.
    void awake() override;

    // Whether it draws its mesh deformed: the mesh is skinned, with a bind pose for each bone.
    bool skinned() const;
    // Skinned only: one matrix per bone, its local-to-world times its bind pose, which places
    // the mesh's vertices where the bone holds them now (Mesh::skinVertices). A bone that is
    // gone places them by the renderer's own transform.
    void boneMatrices(std::vector<Matrix4>& out) const;
    // Skinned: the box around each bone's vertices as the bone holds them now, which holds
    // every deformed vertex. Rigid: the mesh's box placed by the root bone.
    Bounds bounds() const override;
    const Mesh* drawnMesh() const override { return sharedMesh.get(); }
};

} // namespace engine

/*
 * Adds the skeleton's fields to those of Renderer and boxes the undeformed mesh. The box is placed
 * by the root bone when there is one; bone poses do not change its local size.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"

namespace engine {

void SkinnedMeshRenderer::reflect(Reflector<SkinnedMeshRenderer>& r) {
    r.base<Renderer>()
        .field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .field("rootBone", &SkinnedMeshRenderer::rootBone)
        .field("bones", &SkinnedMeshRenderer::bones);
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* root = rootBone.get();
    return worldBounds(sharedMesh.get(), root ? *root : transform());
}

} // namespace engine

/*
 * Looks the mesh up through the object's MeshFilter on each call, so a swapped mesh or a missing
 * filter shows at once in the bounds too.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Fields.h"

namespace engine {

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
    r.base<Renderer>();
}

const Mesh* MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = getComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    return worldBounds(drawnMesh(), transform());
}

} // namespace engine

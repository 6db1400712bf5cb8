/*
 * Supplies a mesh and its convex flag as the collider's shape; changing either rebuilds a collider
 * that is in the world.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"

namespace engine {

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
    changeShape(m_mesh, std::move(mesh));
}

void MeshCollider::setConvex(bool convex) {
    changeShape(m_convex, convex);
}

Collider::Shape MeshCollider::shape() const {
    // Fields not named here keep Shape's defaults, so the centre stays at zero.
    return {.kind = Shape::Kind::Mesh, .mesh = m_mesh, .convex = m_convex};
}

void MeshCollider::reflect(Reflector<MeshCollider>& r) {
    r.base<Collider>().field("mesh", &MeshCollider::m_mesh).field("convex", &MeshCollider::m_convex);
}

} // namespace engine

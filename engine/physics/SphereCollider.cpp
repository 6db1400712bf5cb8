/*
 * Describes a sphere by its centre and radius: the setters hand new values to changeShape, and
 * shape() builds a fresh description from the current members at each call.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Fields.h"

namespace engine {

void SphereCollider::setCenter(const Vector3& center) {
    changeShape(m_center, center);
}

void SphereCollider::setRadius(float radius) {
    changeShape(m_radius, radius);
}

Collider::Shape SphereCollider::shape() const {
    return {.kind = Shape::Kind::Sphere, .center = m_center, .radius = m_radius};
}

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    r.base<Collider>().field("center", &SphereCollider::m_center).field("radius", &SphereCollider::m_radius);
}

} // namespace engine

/*
 * Supplies the box form of a collider: the setters go through changeShape() instead of assigning
 * directly, and shape() builds its description from the current fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Fields.h"

namespace engine {

void BoxCollider::setCenter(const Vector3& center) {
    changeShape(m_center, center);
}

void BoxCollider::setSize(const Vector3& size) {
    changeShape(m_size, size);
}

Collider::Shape BoxCollider::shape() const {
    return {.kind = Shape::Kind::Box, .center = m_center, .size = m_size};
}

void BoxCollider::reflect(Reflector<BoxCollider>& r) {
    r.base<Collider>().field("center", &BoxCollider::m_center).field("size", &BoxCollider::m_size);
}

} // namespace engine

/*
 * Supplies the capsule form of a collider. The setters hand field and new value to changeShape()
 * instead of assigning directly, and shape() describes the fields as they stand.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Fields.h"

namespace engine {

void CapsuleCollider::setCenter(const Vector3& center) {
    changeShape(m_center, center);
}

void CapsuleCollider::setRadius(float radius) {
    changeShape(m_radius, radius);
}

void CapsuleCollider::setHeight(float height) {
    changeShape(m_height, height);
}

void CapsuleCollider::setDirection(int direction) {
    changeShape(m_direction, direction);
}

// Applies no scale: a height of 2 goes out as 2 whatever the scale of the transform.
Collider::Shape CapsuleCollider::shape() const {
    return {.kind = Shape::Kind::Capsule,
            .center = m_center,
            .radius = m_radius,
            .height = m_height,
            .direction = m_direction};
}

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
    r.base<Collider>()
        .field("center", &CapsuleCollider::m_center)
        .field("radius", &CapsuleCollider::m_radius)
        .field("height", &CapsuleCollider::m_height)
        .field("direction", &CapsuleCollider::m_direction);
}

} // namespace engine

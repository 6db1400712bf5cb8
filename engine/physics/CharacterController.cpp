/*
 * Forwards moves to the physics world of the component and describes the controller to it as a
 * capsule. Setters of values that affect the body go through changeShape(), the others just store.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Fields.h"

namespace engine {

CollisionFlags CharacterController::move(const Vector3& motion) {
    // Returns before m_flags is touched, so isGrounded() still answers for the last move that ran.
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    return physics::worldOf(*this).moveController(*this, motion);
}

void CharacterController::setHeight(float height) {
    changeShape(m_height, height);
}

void CharacterController::setRadius(float radius) {
    changeShape(m_radius, radius);
}

void CharacterController::setCenter(const Vector3& center) {
    changeShape(m_center, center);
}

// Stored directly, as the slope limit is no part of shape(); the same holds for the step offset.
void CharacterController::setSlopeLimit(float degrees) {
    m_slopeLimit = degrees;
}
void CharacterController::setStepOffset(float offset) {
    m_stepOffset = offset;
}

void CharacterController::setSkinWidth(float width) {
    changeShape(m_skinWidth, width);
}

// The height is raised to at least the diameter: height 0.5 with radius 0.5 gives 1, a sphere.
// m_height itself keeps the value set.
Collider::Shape CharacterController::shape() const {
    return {.kind = Shape::Kind::Capsule,
            .center = m_center,
            .radius = m_radius,
            .height = std::max(m_height, 2.0f * m_radius)};
}

void CharacterController::reflect(Reflector<CharacterController>& r) {
    r.base<Collider>()
        .field("height", &CharacterController::m_height)
        .field("radius", &CharacterController::m_radius)
        .field("center", &CharacterController::m_center)
        .field("slopeLimit", &CharacterController::m_slopeLimit)
        .field("stepOffset", &CharacterController::m_stepOffset)
        .field("skinWidth", &CharacterController::m_skinWidth);
}

} // namespace engine

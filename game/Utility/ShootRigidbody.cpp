/*
 * Ties the object's own body to an anchor on a ray. The first call makes the anchor and later
 * calls move it, so one joint serves them all.
 */
#include "Utility/ShootRigidbody.h"

#include "Utility/RigidbodyDragger.h"

void ShootRigidbody::awake() {
    rb = getComponent<engine::Rigidbody>();
}

void ShootRigidbody::disparar(const engine::Vector3& origin, const engine::Vector3& direction,
                              float distance) {
    if (!rb) return;
    if (!m_SpringJoint) m_SpringJoint = &createDragger(gameObject().runtime());
    attachToDragger(*m_SpringJoint, obtener_punto(origin, direction, distance), *rb);
}

engine::Vector3 ShootRigidbody::obtener_punto(const engine::Vector3& origin, const engine::Vector3& direction,
                                              float distance) {
    // Normalizing makes distance a true length: from the origin, direction (0, 0, 5) and distance
    // 2 give (0, 0, 2).
    return origin + engine::math::normalized(direction) * distance;
}

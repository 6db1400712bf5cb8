/*
 * Keeps a joint's settings and its place in the physics world in step. Setters store first, then
 * recompute the connected anchor if that is automatic, and rebuild last, so the rebuild sees the
 * final values.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Fields.h"

namespace engine {

void Joint::setConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    if (m_autoConfigureConnectedAnchor) configureConnectedAnchor();
    changed();
}

void Joint::setAnchor(const Vector3& anchor) {
    m_anchor = anchor;
    if (m_autoConfigureConnectedAnchor) configureConnectedAnchor();
    changed();
}

// With automatic configuration on, this value lasts until the next setAnchor or setConnectedBody
// recomputes it.
void Joint::setConnectedAnchor(const Vector3& anchor) {
    change(m_connectedAnchor, anchor);
}

void Joint::setAutoConfigureConnectedAnchor(bool automatic) {
    m_autoConfigureConnectedAnchor = automatic;
    if (automatic) configureConnectedAnchor();
    changed();
}

void Joint::setAxis(const Vector3& axis) {
    change(m_axis, axis);
}

void Joint::configureConnectedAnchor() {
    // Goes through world space: with unrotated, unscaled objects at (2,0,0) and (5,0,0), anchor
    // (0,1,0) is (2,1,0) in the world and (-3,1,0) in the connected body.
    Vector3 world = transform().transformPoint(m_anchor);
    Rigidbody* body = m_connectedBody.get();
    m_connectedAnchor = body ? body->transform().inverseTransformPoint(world) : world;
    m_configured = true;
}

void Joint::onEnable() {
    // Computed on the first enable only; enabling again after the bodies have moved keeps the old
    // anchor.
    if (!m_configured && m_autoConfigureConnectedAnchor) configureConnectedAnchor();
    physics::worldOf(*this).addJoint(*this);
}

void Joint::onDisable() {
    physics::worldOf(*this).removeJoint(*this);
}

void Joint::changed() {
    if (m_entry) physics::worldOf(*this).rebuildJoint(*this);
}

void Joint::reflect(Reflector<Joint>& r) {
    r.field("connectedBody", &Joint::m_connectedBody)
        .field("anchor", &Joint::m_anchor)
        .field("connectedAnchor", &Joint::m_connectedAnchor)
        .field("autoConfigureConnectedAnchor", &Joint::m_autoConfigureConnectedAnchor)
        .field("axis", &Joint::m_axis);
}

} // namespace engine

/*
 * Ties a collider component to its entry in the physics world: enabling adds it, disabling removes
 * it, and setting changes rebuild it in between. A null m_entry means it is out of the world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Fields.h"

namespace engine {

void Collider::setTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Settling comes first, as the entry's body is read right after it.
    if (m_entry && m_entry->unplaced) physics::worldOf(*this).settleStructure();
    return m_entry && m_entry->body ? m_entry->body->rigidbody : nullptr;
}

Bounds Collider::bounds() const {
    return m_entry ? physics::worldOf(*this).bounds(*this) : Bounds{};
}

void Collider::onEnable() {
    physics::worldOf(*this).addCollider(*this);
}
void Collider::onDisable() {
    physics::worldOf(*this).removeCollider(*this);
}

void Collider::shapeChanged() {
    // Out of the world there is nothing to rebuild; the new setting is simply kept.
    if (m_entry) physics::worldOf(*this).rebuildCollider(*this);
}

void Collider::reflect(Reflector<Collider>& r) {
    r.field("isTrigger", &Collider::m_isTrigger);
}

} // namespace engine

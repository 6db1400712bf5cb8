/*
 * Passes a body's settings and motion between its component and its Bullet body. Settings are kept
 * in the component's own members, so they can change while it is out of the world; with an entry
 * present, each change is also reported to the world. Velocity, pending forces and sleep live only
 * in the Bullet body reached through the entry, so without one reads give zero or false and writes
 * are dropped. Enabling and disabling hand the component to the world's body list.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Fields.h"

#include <cmath>

namespace engine {

namespace {

// False, with an error naming the body, for a value the simulation cannot take.
bool acceptable(const Rigidbody& body, const char* what, const Vector3& value) {
    if (math::isFinite(value)) return true;
    Log::error(fmt::format("Rigidbody on '{}': {} ({}, {}, {}) is not finite; ignored",
                           body.gameObject().name(), what, value.x, value.y, value.z));
    return false;
}

// NaN fails the finite test, and so does infinity, which would otherwise pass the minimum. The
// minimum itself is accepted, so a drag of exactly 0 is valid.
bool acceptable(const Rigidbody& body, const char* what, float value, float minimum) {
    if (std::isfinite(value) && value >= minimum) return true;
    Log::error(fmt::format("Rigidbody on '{}': {} {} is out of range; ignored", body.gameObject().name(),
                           what, value));
    return false;
}

} // namespace

void Rigidbody::changed() {
    if (m_entry) physics::worldOf(*this).bodySettingsChanged(*this);
}

void Rigidbody::setMass(float mass) {
    if (acceptable(*this, "mass", mass, 1e-7f)) change(m_mass, mass);
}

void Rigidbody::setDrag(float drag) {
    if (acceptable(*this, "drag", drag, 0.0f)) change(m_drag, drag);
}

void Rigidbody::setAngularDrag(float drag) {
    if (acceptable(*this, "angular drag", drag, 0.0f)) change(m_angularDrag, drag);
}

void Rigidbody::setUseGravity(bool useGravity) {
    change(m_useGravity, useGravity);
}

void Rigidbody::setKinematic(bool kinematic) {
    change(m_isKinematic, kinematic);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    change(m_constraints, constraints);
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    change(m_collisionDetectionMode, mode);
}

Vector3 Rigidbody::velocity() const {
    return m_entry ? physics::toVector3(m_entry->body->getLinearVelocity()) : Vector3(0.0f);
}

void Rigidbody::setVelocity(const Vector3& velocity) {
    if (!m_entry || !acceptable(*this, "velocity", velocity)) return;
    m_entry->body->setLinearVelocity(physics::toBt(velocity));
    // Bullet does not integrate a sleeping body, so without the wake the new velocity would not
    // move it.
    if (!m_isKinematic) m_entry->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return m_entry ? physics::toVector3(m_entry->body->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::setAngularVelocity(const Vector3& velocity) {
    if (!m_entry || !acceptable(*this, "angular velocity", velocity)) return;
    m_entry->body->setAngularVelocity(physics::toBt(velocity));
    if (!m_isKinematic) m_entry->body->activate(true);
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    if (!m_entry || m_isKinematic || !acceptable(*this, "force", force)) return;
    btRigidBody& body = *m_entry->body;
    // Frozen axes have a factor of 0: with (1, 0, 1), a force of (3, 5, 0) becomes (3, 0, 0). The
    // velocity case below needs this, as setting a velocity applies no factor.
    btVector3 f = physics::toBt(force) * body.getLinearFactor();
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides the force by the mass, so multiplying first cancels it: 3 m/s² on 4 kg is
        // a force of 12, which gives 3 again.
        body.applyCentralForce(f * m_mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + f);
        break;
    }
    // The world's step skips Bullet's simulation while nothing is awake, so a force on a sleeping
    // body must wake it to take effect.
    body.activate(true);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    if (!m_entry || m_isKinematic || !acceptable(*this, "torque", torque)) return;
    btRigidBody& body = *m_entry->body;
    btVector3 t = physics::toBt(torque) * body.getAngularFactor();
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the world-space inverse inertia gives the inertia itself, the counterpart of
        // mass: 3 rad/s² about an axis of inertia 2 needs a torque of 6.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t);
        break;
    }
    body.activate(true);
}

bool Rigidbody::isSleeping() const {
    return m_entry && m_entry->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    if (!m_entry || m_isKinematic) return;
    // Both velocities are cleared first, or the body would resume its old motion when something
    // wakes it.
    m_entry->body->setLinearVelocity(btVector3(0, 0, 0));
    m_entry->body->setAngularVelocity(btVector3(0, 0, 0));
    m_entry->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (m_entry && !m_isKinematic) m_entry->body->activate(true);
}

void Rigidbody::onEnable() {
    physics::worldOf(*this).addBody(*this);
}
void Rigidbody::onDisable() {
    physics::worldOf(*this).removeBody(*this);
}

void Rigidbody::reflect(Reflector<Rigidbody>& r) {
    // Each string is the field's name in reflection, independent of the member's own name;
    // renaming a member must leave it unchanged.
    r.field("mass", &Rigidbody::m_mass)
        .field("drag", &Rigidbody::m_drag)
        .field("angularDrag", &Rigidbody::m_angularDrag)
        .field("useGravity", &Rigidbody::m_useGravity)
        .field("isKinematic", &Rigidbody::m_isKinematic)
        .field("constraints", &Rigidbody::m_constraints)
        .field("collisionDetectionMode", &Rigidbody::m_collisionDetectionMode);
}

} // namespace engine

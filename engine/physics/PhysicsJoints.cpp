// Joints: Bullet constraints built once both bodies are in the world, and springs, which
// are forces computed each step.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

// Turns joint components into entries that are built later: adding, rebuilding or dropping a joint
// only marks work as pending, and buildJoints then tries the entries not yet built. Each entry
// owns its constraint while the Bullet world holds a bare pointer to it, so a constraint leaves
// the world before it is destroyed. Springs pass through the same entries but get no constraint;
// applySprings reads their two bodies and pushes on them directly. A joint that already has an
// entry is left alone.
void WorldImpl::addJoint(Joint& joint) {
    if (joint.m_entry) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joint.m_entry = entry.get();
    m_joints.push_back(std::move(entry));
    m_jointsPending = true;
}

// The constraint must leave the world first, because erasing the entry destroys it.
void WorldImpl::removeJoint(Joint& joint) {
    JointEntry* entry = joint.m_entry;
    if (!entry) return;
    if (entry->constraint) world.removeConstraint(entry->constraint.get());
    joint.m_entry = nullptr;
    std::erase_if(m_joints, [entry](const std::unique_ptr<JointEntry>& j) { return j.get() == entry; });
}

// Keeps the entry and its reported flag, so a joint that fails again after a rebuild is not logged
// twice.
void WorldImpl::rebuildJoint(Joint& joint) {
    JointEntry* entry = joint.m_entry;
    if (!entry) return;
    if (entry->constraint) world.removeConstraint(entry->constraint.get());
    entry->constraint.reset();
    entry->built = false;
    m_jointsPending = true;
}

// Unhooks a body's joints but keeps their entries, so they are built again once the body is back.
// The body pointers left in an entry are not read while built is false.
void WorldImpl::dropJointsOf(const BodyEntry& body) {
    for (auto& joint : m_joints) {
        if (!joint->built || (joint->own != &body && joint->connected != &body)) continue;
        // A built spring has no constraint.
        if (joint->constraint) world.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->built = false;
        m_jointsPending = true;
    }
}

namespace {

// A basis whose first column is along primary and second as near secondary as it can be.
btMatrix3x3 basisFrom(btVector3 primary, btVector3 secondary) {
    // A zero axis cannot be normalized, so x stands in for it.
    if (primary.length2() < 1e-12f) primary = btVector3(1, 0, 0);
    primary.normalize();
    btVector3 third = primary.cross(secondary);
    // Parallel inputs give no cross product, so a world axis well away from primary replaces
    // secondary. With both at (0,1,0), x is used: third becomes (0,0,-1) and second (1,0,0).
    if (third.length2() < 1e-12f)
        third = primary.cross(std::abs(primary.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0));
    third.normalize();
    btVector3 second = third.cross(primary);
    // The constructor takes rows, so the three vectors are interleaved to end up as columns.
    return btMatrix3x3(primary.x(), second.x(), third.x(), primary.y(), second.y(), third.y(), primary.z(),
                       second.z(), third.z());
}

btScalar radians(float degrees) {
    return btScalar(degrees) * SIMD_RADS_PER_DEG;
}

} // namespace

void WorldImpl::buildJoint(JointEntry& entry) {
    Joint& joint = *entry.joint;
    Rigidbody* ownBody = joint.gameObject().getComponent<Rigidbody>();
    BodyEntry* own = ownBody ? ownBody->m_entry : nullptr;
    if (!own) {
        if (!entry.reported)
            Log::error(fmt::format("{}: it needs a Rigidbody on its object", describe(joint)));
        // Besides silencing repeats, this stops buildJoints from keeping the work pending for this
        // joint alone.
        entry.reported = true;
        return;
    }
    Rigidbody* connectedBody = joint.connectedBody();
    BodyEntry* connected = connectedBody ? connectedBody->m_entry : nullptr;
    // Returns without setting reported, so buildJoints tries again on its next call.
    if (connectedBody && !connected) return; // waits until the connected body is in the world
    if (connected == own) {
        if (!entry.reported) Log::error(fmt::format("{}: it is connected to its own body", describe(joint)));
        entry.reported = true;
        return;
    }
    entry.own = own;
    entry.connected = connected;
    entry.built = true;
    if (dynamic_cast<SpringJoint*>(&joint)) return; // a spring is a force, applied each step

    btRigidBody& a = *own->body;
    btRigidBody& b = connected ? *connected->body : btTypedConstraint::getFixedBody();
    // Bullet's body transform sits at the centre of mass, so the frames below are relative to that
    // and not to the object's origin.
    btTransform worldA = a.getWorldTransform();
    btTransform worldB = connected ? b.getWorldTransform() : btTransform::getIdentity();
    btVector3 anchor = toBt(joint.transform().transformPoint(joint.m_anchor));
    btVector3 axis = toBt(joint.transform().transformDirection(joint.m_axis));
    btVector3 secondary(0, 1, 0);
    if (auto* character = dynamic_cast<CharacterJoint*>(&joint))
        secondary = toBt(joint.transform().transformDirection(character->swingAxis()));
    btMatrix3x3 basis = basisFrom(axis, secondary);
    btTransform frameWorld(basis, anchor);
    // Both frames come from one world basis, so the bodies' relative rotation at build time
    // becomes the joint's zero angle.
    btTransform frameA = worldA.inverse() * frameWorld;
    btTransform frameB = worldB.inverse() * frameWorld;
    if (connectedBody) {
        // The connected anchor decides where the joint holds the other body.
        btVector3 connectedAnchor = toBt(connectedBody->transform().transformPoint(joint.m_connectedAnchor));
        frameB.setOrigin(worldB.inverse() * connectedAnchor);
    } else {
        // With no connected body the other side is the world at identity, so the anchor is already
        // in world coordinates.
        frameB.setOrigin(toBt(joint.m_connectedAnchor));
    }

    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        // Bullet's hinge turns about the frames' z axes.
        btMatrix3x3 toZ(0, 0, 1, 1, 0, 0, 0, 1, 0);
        // toZ cycles the columns: the joint axis moves from x to z, the old y becomes x and the
        // old z becomes y. The basis stays right-handed.
        btTransform za(frameA.getBasis() * toZ, frameA.getOrigin());
        btTransform zb(frameB.getBasis() * toZ, frameB.getOrigin());
        auto constraint = std::make_unique<btHingeConstraint>(a, b, za, zb);
        if (hinge->useLimits())
            constraint->setLimit(radians(hinge->limits().min), radians(hinge->limits().max));
        entry.constraint = std::move(constraint);
    } else if (auto* character = dynamic_cast<CharacterJoint*>(&joint)) {
        auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
        constraint->setLinearLowerLimit(btVector3(0, 0, 0));
        constraint->setLinearUpperLimit(btVector3(0, 0, 0));
        // The absolute value keeps lower at or below upper; Bullet treats an axis whose lower
        // limit exceeds its upper as free. A limit of 40 or -40 gives about ±0.698 radians.
        btScalar swing1 = radians(std::abs(character->swing1Limit().limit));
        btScalar swing2 = radians(std::abs(character->swing2Limit().limit));
        // Twist is about x, the joint axis; the swings are about y and z of the basis.
        constraint->setAngularLowerLimit(
            btVector3(radians(character->lowTwistLimit().limit), -swing1, -swing2));
        constraint->setAngularUpperLimit(
            btVector3(radians(character->highTwistLimit().limit), swing1, swing2));
        entry.constraint = std::move(constraint);
    } else {
        entry.constraint = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    }
    // The true turns off collisions between the two linked bodies.
    world.addConstraint(entry.constraint.get(), true);
}

void WorldImpl::buildJoints() {
    if (!m_jointsPending) return;
    // Cleared before the loop, which raises it again for joints still waiting on a body.
    m_jointsPending = false;
    for (auto& joint : m_joints) {
        if (!joint->built) buildJoint(*joint);
        if (!joint->built && !joint->reported) m_jointsPending = true;
    }
}

void WorldImpl::applySprings(float dt) {
    for (auto& entry : m_joints) {
        auto* spring = dynamic_cast<SpringJoint*>(entry->joint);
        if (!spring || !entry->built || !entry->own) continue;
        // The spring names a body that its entry was not built with, so there is nothing to pull
        // on.
        if (spring->connectedBody() && !entry->connected) continue;
        btRigidBody& a = *entry->own->body;
        btRigidBody* b = entry->connected ? entry->connected->body.get() : nullptr;
        btVector3 pointA = toBt(spring->transform().transformPoint(spring->m_anchor));
        btVector3 pointB =
            b ? toBt(spring->connectedBody()->transform().transformPoint(spring->m_connectedAnchor))
              : toBt(spring->m_connectedAnchor);
        btVector3 offset = pointB - pointA;
        btScalar distance = offset.length();
        // Coinciding anchors give no direction to push along.
        if (distance < 1e-6f || !std::isfinite(distance)) continue;
        btVector3 direction = offset / distance;
        // Positive beyond the maximum, negative inside the minimum, zero between. With limits 1
        // and 3, a distance of 5 gives 2 and 0.4 gives -0.6.
        btScalar stretch = distance > spring->m_maxDistance   ? distance - spring->m_maxDistance
                           : distance < spring->m_minDistance ? distance - spring->m_minDistance
                                                              : 0;
        if (stretch == 0) continue;
        btVector3 relA = pointA - a.getCenterOfMassPosition();
        btVector3 velocityA = a.getVelocityInLocalPoint(relA);
        btVector3 relB = b ? pointB - b->getCenterOfMassPosition() : btVector3(0, 0, 0);
        btVector3 velocityB = b ? b->getVelocityInLocalPoint(relB) : btVector3(0, 0, 0);
        // An explicit spring stiffer than the step can follow would blow up: keep it within
        // what the lighter end can take.
        btScalar inverseMass = a.getInvMass() + (b ? b->getInvMass() : 0);
        // Neither end can be moved by a force, and the division below would be by zero.
        if (inverseMass <= 0) continue;
        btScalar mass = 1 / inverseMass;
        // Mass here is the two ends combined: two 2 kg bodies give 1. At a step of 0.02 that caps
        // stiffness at 625 and damping at 25.
        btScalar stiffness = std::min<btScalar>(spring->m_spring, 0.25f * mass / (dt * dt));
        btScalar damping = std::min<btScalar>(spring->m_damper, 0.5f * mass / dt);
        // Positive while the ends move apart, so damping then adds to the pull.
        btScalar closing = (velocityB - velocityA).dot(direction);
        btVector3 force = direction * (stiffness * stretch + damping * closing);
        if (a.getInvMass() > 0) {
            // A sleeping body would not respond to the force, so it is woken first.
            a.activate();
            a.applyForce(force, relA);
        }
        if (b && b->getInvMass() > 0) {
            b->activate();
            b->applyForce(-force, relB);
        }
    }
}

} // namespace engine::physics

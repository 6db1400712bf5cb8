// Transforms into the world: what moved since the last look, and the broadphase trees.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

void WorldImpl::syncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& t = collider.transform();
    if (collider.gameObject().layer() != entry.layer) {
        entry.layer = collider.gameObject().layer();
        forgetPairs(entry);
        if (entry.object && entry.object->getBroadphaseHandle()) {
            refilter(*entry.object);
            if (role(entry) != Role::Static || entry.trigger) wake(*entry.object, entry.wakefulness);
        }
    }
    // A body's write-back and a controller's move leave their own entries up to date.
    if (t.version() == entry.version) return;
    entry.version = t.version();
    bool inWorld = entry.child >= 0 || entry.object;
    bool sound = withinRange(t.position()) && math::isFinite(t.rotation());
    if (!inWorld || !sound || t.lossyScale() != entry.scale) {
        rebuildCollider(collider); // the scale changed, or an inert shape may have become whole
        if (!(entry.child >= 0 || entry.object)) return;
    }
    if (t.parent() != entry.parent) {
        BodyEntry* wanted = attachmentFor(collider);
        entry.parent = t.parent();
        if (wanted != entry.body) {
            detach(entry);
            attach(entry, wanted);
            return;
        }
    }
    if (entry.child >= 0) {
        BodyEntry& body = *entry.body;
        if (body.reshaped) return; // the rebuild reads every child's pose
        btTransform frame = bodyFrame(body.rigidbody->transform());
        btTransform local = frame.inverse() * poseFromTransform(collider, collider.shape().center, false);
        local.setOrigin(local.getOrigin() - body.centerOfMass);
        if ((local.getOrigin() - entry.pose.getOrigin()).length2() > 1e-12f ||
            !(local.getRotation() == entry.pose.getRotation())) {
            entry.pose = local;
            body.compound->updateChildTransform(entry.child, local);
            if (body.inWorld) world.updateSingleAabb(body.body.get());
        }
    } else {
        placeOwnObject(entry);
    }
}

void WorldImpl::syncBody(BodyEntry& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& t = rigidbody.transform();
    if (takeLayer(body) && !body.reshaped && body.inWorld) {
        refilter(*body.body);
        // Its new pairs are tested only while it is awake.
        if (body.kinematic)
            wake(*body.body, body.wakefulness);
        else
            body.body->activate(true);
    }
    if (t.version() == body.version) return;
    body.version = t.version();
    int depth = depthOf(t);
    if (depth != body.depth) {
        body.depth = depth;
        m_bodiesUnsorted = true;
    }
    btRigidBody& rb = *body.body;
    btTransform placed = bodyFrame(t) * btTransform(btQuaternion::getIdentity(), body.centerOfMass);
    if (!withinRange(placed)) {
        // A dynamic body writes a sound pose over it after the step; a kinematic one waits.
        Log::error(fmt::format("{}: its transform is not finite or beyond {} of the origin; the body stays "
                               "where it was",
                               describe(rigidbody), kMaxExtent));
        return;
    }
    if (body.reshaped) return; // its rebuild at this look places it
    rb.setWorldTransform(placed);
    if (body.kinematic) {
        wake(rb, body.wakefulness);
    } else {
        // A dynamic body moved by its transform is teleported; its velocity stays.
        rb.setInterpolationWorldTransform(placed);
        rb.activate(true);
    }
    if (body.inWorld) world.updateSingleAabb(&rb);
}

bool WorldImpl::takeLayer(BodyEntry& body) {
    int layer = body.rigidbody->gameObject().layer();
    if (layer == body.layer) return false;
    body.layer = layer;
    for (ColliderEntry* child : body.children)
        forgetPairs(*child);
    return true;
}

void WorldImpl::wake(btCollisionObject& object, Wakefulness& state) {
    object.activate(true);
    state.wokeAt = m_stepCount;
    if (state.listed) return;
    state.listed = true;
    m_wakeful.emplace_back(&object, &state);
}

void WorldImpl::forgetWakeful(const btCollisionObject& object) {
    std::erase_if(m_wakeful, [&object](const auto& item) {
        if (item.first != &object) return false;
        item.second->listed = false;
        return true;
    });
}

// Bullet tests the pairs of, and wakes the neighbours of, any active kinematic object; one
// that has stayed put through a whole step (its velocity is zero by then) goes to sleep.
void WorldImpl::restStill() {
    std::erase_if(m_wakeful, [this](const auto& item) {
        if (item.second->wokeAt + 1 >= m_stepCount) return false;
        item.first->forceActivationState(ISLAND_SLEEPING);
        item.second->listed = false;
        return true;
    });
}

void WorldImpl::prepareQueries() {
    // Bodies first, as the colliders on a body are placed in its frame; a body about to be
    // rebuilt is placed by the rebuild.
    for (std::size_t i = 0; i < m_movedBodies.size(); ++i) {
        m_movedBodies[i]->moves.listed = false;
        syncBody(*m_movedBodies[i]);
    }
    m_movedBodies.clear();
    settleStructure();
    for (std::size_t i = 0; i < m_movedColliders.size(); ++i) {
        m_movedColliders[i]->moves.listed = false;
        syncCollider(*m_movedColliders[i]);
    }
    m_movedColliders.clear();
    settleStructure(); // colliders that were resized or changed body
}

void WorldImpl::followBody(BodyEntry& body) {
    for (ColliderEntry* trigger : body.triggers) {
        placeOwnObject(*trigger);
        trigger->version = trigger->collider->transform().version();
    }
}

} // namespace engine::physics

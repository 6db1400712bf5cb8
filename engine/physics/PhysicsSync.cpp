// Transforms into the world: what moved since the last look, and the broadphase trees.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

void WorldImpl::syncCollider(ColliderEntry& entry, bool everything) {
    Collider& collider = *entry.collider;
    const Transform& t = collider.transform();
    // Layers change without notice; the full look finds them, the movers' look skips them.
    if (everything && collider.gameObject().layer() != entry.layer) {
        entry.layer = collider.gameObject().layer();
        forgetPairs(entry);
        if (entry.object && entry.object->getBroadphaseHandle()) {
            removeOwnObject(entry);
            insertOwnObject(entry);
        }
    }
    if (t.version() == entry.version) return;
    entry.version = t.version();
    if (!entry.mover) {
        entry.mover = true;
        m_moverColliders.push_back(&entry);
    }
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

void WorldImpl::syncBody(BodyEntry& body, bool everything) {
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& t = rigidbody.transform();
    if (everything && rigidbody.gameObject().layer() != body.layer) {
        body.layer = rigidbody.gameObject().layer();
        for (ColliderEntry* child : body.children)
            forgetPairs(*child);
        readdBody(body);
    }
    if (t.version() == body.version) return;
    body.version = t.version();
    if (!body.mover) {
        body.mover = true;
        m_moverBodies.push_back(&body);
    }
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

void WorldImpl::syncAll() {
    for (auto& body : m_bodies)
        syncBody(*body, true);
    // Only a collider whose transform or layer changed since the last look needs one. A
    // rebuild may take a collider out of the list; walk it by index.
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        ColliderWatch& watch = m_watches[i];
        unsigned long version = watch.transform->version();
        int layer = watch.object->layer();
        if (version == watch.version && layer == watch.layer) continue;
        watch.version = version;
        watch.layer = layer;
        syncCollider(*m_colliders[i], true);
    }
    m_syncedFrame = runtime.clock().frameCount;
}

void WorldImpl::syncMovers() {
    for (std::size_t i = 0; i < m_moverBodies.size(); ++i)
        syncBody(*m_moverBodies[i], false);
    for (std::size_t i = 0; i < m_moverColliders.size(); ++i)
        syncCollider(*m_moverColliders[i], false);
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
    // The frame's first look reads every transform; later ones only those known to move.
    if (runtime.clock().frameCount != m_syncedFrame)
        syncAll();
    else
        syncMovers();
}

void WorldImpl::followBody(BodyEntry& body) {
    for (ColliderEntry* trigger : body.triggers) {
        placeOwnObject(*trigger);
        trigger->version = trigger->collider->transform().version();
    }
}

} // namespace engine::physics

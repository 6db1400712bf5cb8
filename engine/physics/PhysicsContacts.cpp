// Trigger and collision events: pairs of colliders found touching after a step, compared
// with the pairs of the step before.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

// Solid contacts count within this gap, so resting bodies do not flicker in and out.
constexpr btScalar kCollisionDistance = 0.01f;

PairKey keyOf(const ColliderEntry& a, const ColliderEntry& b) {
    return a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
}

Rigidbody* attachedBody(const ColliderEntry& entry) {
    return entry.body ? entry.body->rigidbody : nullptr;
}

// Asleep in the world: what it touches cannot change until it or its neighbour wakes.
bool asleep(const ColliderEntry& entry) {
    const btCollisionObject* object = entry.child >= 0 ? entry.body->body.get() : entry.object.get();
    return object && object->getBroadphaseHandle() && !object->isActive();
}

btVector3 velocityOf(const ColliderEntry& entry) {
    return entry.body ? entry.body->velocityBeforeStep : btVector3(0, 0, 0);
}

// Calls f on every live component of the collider's object and, when its body sits on
// another object, of that object too.
template <class F> void forEachReceiver(Collider& collider, Rigidbody* body, const char* step, F&& f) {
    GameObject* objects[2] = {&collider.gameObject(), nullptr};
    if (body && &body->gameObject() != objects[0]) objects[1] = &body->gameObject();
    for (GameObject* object : objects) {
        if (!object || !object->activeInHierarchy()) continue;
        const auto& components = object->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (!component->destroyed()) guarded(component, step, [&] { f(*component); });
        }
    }
}

void fill(Collision& collision, Collider& other, Rigidbody* otherBody, const ContactEvent& event, bool flip,
          const btVector3& velocity, const btVector3& otherVelocity) {
    collision.collider = &other;
    collision.rigidbody = otherBody;
    collision.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
    collision.transform = otherBody ? &otherBody->transform() : &other.transform();
    collision.relativeVelocity = toVector3(otherVelocity - velocity);
    collision.contacts = event.contacts;
    if (flip) {
        for (ContactPoint& contact : collision.contacts)
            contact.normal = -contact.normal;
    }
}

} // namespace

// Bullet carries a manifold's points over from step to step and drops one only once it has
// moved apart along its normal: a mover that walks right through a thin trigger deepens the
// point made on its way in and stays inside for good. A trigger's points tell only of the
// overlap, so each test of a trigger pair starts afresh; a pair left untested (both asleep)
// keeps its points.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool trigger =
        ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    if (trigger && pair.m_algorithm && dispatcher.needsCollision(a, b)) {
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void WorldImpl::forgetPairs(const ColliderEntry& entry) {
    std::erase_if(m_pairs, [&entry](const auto& item) {
        return item.second.entryA == &entry || item.second.entryB == &entry;
    });
}

std::size_t WorldImpl::notePair(ColliderEntry& a, ColliderEntry& b, bool trigger, bool awake) {
    auto [it, fresh] = m_pairs.try_emplace(keyOf(a, b));
    Pair& pair = it->second;
    if (fresh) {
        pair.a = a.collider;
        pair.b = b.collider;
        pair.entryA = &a;
        pair.entryB = &b;
        pair.trigger = trigger;
    }
    if (pair.seenStep == m_stepCount) return pair.event;
    pair.seenStep = m_stepCount;
    pair.event = kNoEvent;
    using Kind = ContactEvent::Kind;
    Kind kind = trigger ? (fresh ? Kind::TriggerEnter : Kind::TriggerStay)
                        : (fresh ? Kind::CollisionEnter : Kind::CollisionStay);
    // Sleeping bodies keep their contacts but report no stay, as at rest nothing happens.
    if (kind == Kind::CollisionStay && !awake) return kNoEvent;
    pair.event = m_events.size();
    m_events.push_back(
        {kind, a.collider, b.collider, attachedBody(a), attachedBody(b), velocityOf(a), velocityOf(b), {}});
    return pair.event;
}

void WorldImpl::collectContacts() {
    m_events.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        bool awake = objectA->isActive() || objectB->isActive();
        // A manifold's points nearly always belong to one pair of colliders: the pair is
        // looked up when it changes, not for every point. Only a body's compound has more
        // than one collider to tell apart.
        bool singleA = objectA->getUserIndex() == kColliderObject;
        bool singleB = objectB->getUserIndex() == kColliderObject;
        ColliderEntry* onlyA = singleA ? colliderOf(objectA, 0) : nullptr;
        ColliderEntry* onlyB = singleB ? colliderOf(objectB, 0) : nullptr;
        // Solid contacts between sleepers stay as they were without a look (see below);
        // trigger stays go on while asleep.
        if (!awake && !(onlyA && onlyA->trigger) && !(onlyB && onlyB->trigger)) continue;
        ColliderEntry* lastA = nullptr;
        ColliderEntry* lastB = nullptr;
        std::size_t event = kNoEvent;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderEntry* a = singleA ? onlyA : colliderOf(objectA, point.m_index0);
            ColliderEntry* b = singleB ? onlyB : colliderOf(objectB, point.m_index1);
            if (!a || !b || a == b) continue;
            bool trigger = a->trigger || b->trigger;
            if (point.getDistance() > (trigger ? 0 : kCollisionDistance)) continue;
            if (a != lastA || b != lastB) {
                lastA = a;
                lastB = b;
                event = notePair(*a, *b, trigger, awake);
            }
            if (trigger && singleA && singleB) break; // a trigger's points carry nothing more
            if (trigger || event == kNoEvent) continue;
            ContactEvent& e = m_events[event];
            // Normals point towards the event's first collider.
            btVector3 normal = e.a.get() == a->collider ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            e.contacts.push_back(
                {toVector3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                 toVector3(normal), float(point.getDistance())});
        }
    }
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& pair = it->second;
        if (pair.seenStep == m_stepCount || (!pair.trigger && asleep(*pair.entryA) && asleep(*pair.entryB))) {
            ++it;
            continue;
        }
        using Kind = ContactEvent::Kind;
        m_events.push_back({pair.trigger ? Kind::TriggerExit : Kind::CollisionExit,
                            pair.a,
                            pair.b,
                            attachedBody(*pair.entryA),
                            attachedBody(*pair.entryB),
                            velocityOf(*pair.entryA),
                            velocityOf(*pair.entryB),
                            {}});
        it = m_pairs.erase(it);
    }
}

void WorldImpl::deliverEvents() {
    // Handlers run outside the list the next step fills; both keep their room.
    std::swap(m_events, m_delivering);
    m_events.clear();
    Collision collision;
    for (const ContactEvent& event : m_delivering) {
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (!a || !b) continue;
        Rigidbody* bodyA = event.bodyA.get();
        Rigidbody* bodyB = event.bodyB.get();
        using Kind = ContactEvent::Kind;
        switch (event.kind) {
        case Kind::TriggerEnter:
            forEachReceiver(*a, bodyA, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*b); });
            forEachReceiver(*b, bodyB, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*a); });
            break;
        case Kind::TriggerStay:
            forEachReceiver(*a, bodyA, "onTriggerStay", [&](Component& c) { c.onTriggerStay(*b); });
            forEachReceiver(*b, bodyB, "onTriggerStay", [&](Component& c) { c.onTriggerStay(*a); });
            break;
        case Kind::TriggerExit:
            forEachReceiver(*a, bodyA, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*b); });
            forEachReceiver(*b, bodyB, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*a); });
            break;
        case Kind::CollisionEnter:
        case Kind::CollisionStay:
        case Kind::CollisionExit: {
            auto step = event.kind == Kind::CollisionEnter  ? &Component::onCollisionEnter
                        : event.kind == Kind::CollisionStay ? &Component::onCollisionStay
                                                            : &Component::onCollisionExit;
            const char* name = event.kind == Kind::CollisionEnter  ? "onCollisionEnter"
                               : event.kind == Kind::CollisionStay ? "onCollisionStay"
                                                                   : "onCollisionExit";
            fill(collision, *b, bodyB, event, false, event.velocityA, event.velocityB);
            forEachReceiver(*a, bodyA, name, [&](Component& c) { (c.*step)(collision); });
            if (!event.a.get() || !event.b.get()) break;
            fill(collision, *a, bodyA, event, true, event.velocityB, event.velocityA);
            forEachReceiver(*b, bodyB, name, [&](Component& c) { (c.*step)(collision); });
            break;
        }
        }
    }
    m_delivering.clear();
}

} // namespace engine::physics

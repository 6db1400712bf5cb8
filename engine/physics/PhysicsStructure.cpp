// The world's structure: colliders in their own collision objects or as children of a
// body's compound shape, bodies with their mass settings, and how both follow the hierarchy.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// A body sleeps once no point of it has moved faster than this for two seconds.
constexpr btScalar kSleepSpeed = 0.1f;

// Keeps the order of what remains but shifts it down, so the child indices held by later entries
// are stale until rebuildCompound numbers them again. A pointer not in the list changes nothing.
void eraseFrom(std::vector<ColliderEntry*>& list, const ColliderEntry* entry) {
    std::erase(list, entry);
}

// Weighs a body's shapes against each other when rebuildCompound looks for the centre of mass. A
// box of half extents 0.5, 1 and 2 gives 8 * 1 = 8. Kinds without a case count as their bounding
// box, which is at least as large as the shape.
btScalar volumeOf(const ShapeSize& size, const btCollisionShape& shape) {
    constexpr btScalar kPi = SIMD_PI;
    switch (size.kind) {
    case ShapeKind::Box:
        return 8 * size.halfExtents.x() * size.halfExtents.y() * size.halfExtents.z();
    case ShapeKind::Sphere:
        return 4.0f / 3.0f * kPi * size.radius * size.radius * size.radius;
    case ShapeKind::Capsule:
        // A cylinder plus two half spheres; halfHeight covers the cylinder alone. Radius 1 and
        // halfHeight 1 give pi * (2 + 4/3), about 10.5.
        return kPi * size.radius * size.radius * (2 * size.halfHeight + 4.0f / 3.0f * size.radius);
    default: {
        btVector3 min, max;
        shape.getAabb(btTransform::getIdentity(), min, max);
        btVector3 extent = max - min;
        return extent.x() * extent.y() * extent.z();
    }
    }
}

} // namespace

// The search starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody
// without an entry is passed over and one further up may be found. Null means the collider stands
// in the world by itself, as a character controller does.
BodyEntry* WorldImpl::attachmentFor(Collider& collider) const {
    if (dynamic_cast<CharacterController*>(&collider)) return nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>()) {
            if (rb->m_entry) return rb->m_entry;
        }
    }
    return nullptr;
}

// Expects an object that has its shape and pose and is not in the world: Bullet takes the
// broadphase box from them as it adds the object. The flags are built from zero, so none survives
// from an earlier insertion when readdBody inserts a trigger again.
void WorldImpl::insertOwnObject(ColliderEntry& entry) {
    btCollisionObject& object = *entry.object;
    Role r = role(entry);
    int flags = 0;
    if (r == Role::Static)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Solid things that stay put sleep, so the step skips them. The others wake for a
    // step when they enter or move, so that they find what they touch even among sleepers.
    object.forceActivationState(ISLAND_SLEEPING);
    // wake also notes the step count, by which restStill later puts the object back to sleep.
    if (r != Role::Static || entry.trigger) wake(object, entry.wakefulness);
    // Every object and body is added with the same group and mask, so Bullet's own group test lets
    // each pair through and the layers decide in the pair filter.
    world.addCollisionObject(&object, 1, -1);
}

// A body asleep on what leaves the world would hang where it was: it wakes. Bullet walks
// every pair to drop the leaving object's anyway.
void WorldImpl::wakeTouching(const btCollisionObject& object) {
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        btCollisionObject* other = a == &object ? b : b == &object ? a : nullptr;
        if (other && !other->isStaticOrKinematicObject()) other->activate(true);
    }
}

void WorldImpl::removeOwnObject(ColliderEntry& entry) {
    // A solid child of a body has no object of its own, and an object without a broadphase handle
    // is not in the world; neither has anything to remove.
    if (!entry.object || !entry.object->getBroadphaseHandle()) return;
    // m_wakeful holds a raw pointer to the object, which detach destroys right after this call.
    forgetWakeful(*entry.object);
    wakeTouching(*entry.object);
    world.removeCollisionObject(entry.object.get());
}

// The pair filter reads the object's layer: its pairs go, waking the bodies they held, and
// what its box overlaps is paired again as for a new object, its leaf left where it is.
void WorldImpl::refilter(btCollisionObject& object) {
    struct Repair : btDbvt::ICollide {
        btBroadphaseProxy* proxy = nullptr;
        btOverlappingPairCache* pairs = nullptr;
        void Process(const btDbvtNode* leaf) override {
            auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
            // The search box is the object's own, so its own leaf turns up too and must not be
            // paired with itself. The cache applies the pair filter as it adds, which is where the
            // new layer takes effect.
            if (other != proxy) pairs->addOverlappingPair(proxy, other);
        }
    };
    Repair repair;
    repair.proxy = object.getBroadphaseHandle();
    repair.pairs = broadphase.getOverlappingPairCache();
    // Has to come before the removal below, since it finds the neighbours through the old pairs.
    wakeTouching(object);
    repair.pairs->removeOverlappingPairsContainingProxy(repair.proxy, &dispatcher);
    // Uses the box the broadphase already holds, so a caller that has moved or reshaped the object
    // updates its box first, as rebuildCompound does.
    btDbvtVolume box = btDbvtVolume::FromMM(repair.proxy->m_aabbMin, repair.proxy->m_aabbMax);
    // The broadphase keeps moving and resting proxies in separate trees; searching one alone would
    // lose pairs.
    for (btDbvt& tree : broadphase.m_sets)
        tree.collideTV(tree.m_root, box, repair);
}

// Reads the pose afresh from the Transform. It serves objects already in the world and, from
// attach, ones about to enter it.
void WorldImpl::placeOwnObject(ColliderEntry& entry) {
    entry.pose =
        poseFromTransform(*entry.collider, entry.collider->shape().center, entry.controller != nullptr);
    entry.object->setWorldTransform(entry.pose);
    entry.object->setInterpolationWorldTransform(entry.pose);
    // Outside the world there is no box to update or neighbour to find; insertOwnObject sees to
    // both.
    if (!entry.object->getBroadphaseHandle()) return;
    world.updateSingleAabb(entry.object.get());
    if (role(entry) != Role::Static || entry.trigger) wake(*entry.object, entry.wakefulness);
}

// Expects a built shape and an entry that is attached to nothing. A solid collider on a body is
// only listed here and reaches Bullet when rebuildCompound runs; a trigger, or a collider without
// a body, gets its own object and enters the world at once.
void WorldImpl::attach(ColliderEntry& entry, BodyEntry* body) {
    entry.body = body;
    // syncCollider compares this with the current parent to notice that the collider was moved in
    // the hierarchy.
    entry.parent = entry.collider->transform().parent();
    if (body && !entry.trigger) {
        // The index is provisional until the rebuild, but a value of 0 or more already marks the
        // entry as a child, which other methods test.
        entry.child = int(body->children.size());
        body->children.push_back(&entry);
        reshapeLater(*body);
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry);
    entry.object->setUserIndex(kColliderObject);
    placeOwnObject(entry);
    // Triggers on a body stay separate objects; this list lets followBody carry them along and
    // readdBody insert them again.
    if (body) body->triggers.push_back(&entry);
    insertOwnObject(entry);
}

// Undoes attach for either kind of placement and leaves the entry registered with its shape, ready
// to be attached elsewhere. A child's body changes shape and mass only at the next
// settleStructure.
void WorldImpl::detach(ColliderEntry& entry) {
    forgetPairs(entry);
    if (entry.child >= 0) {
        BodyEntry* body = entry.body;
        eraseFrom(body->children, &entry);
        entry.child = -1;
        entry.body = nullptr;
        reshapeLater(*body);
        return;
    }
    if (entry.body) eraseFrom(entry.body->triggers, &entry);
    removeOwnObject(entry);
    // Freed only after the world has let go of it.
    entry.object.reset();
    entry.body = nullptr;
}

// Registers the collider once; a second call does nothing. Attaching waits for settleStructure, so
// a Rigidbody added in the meantime is still found. If no shape can be built, the entry stays
// without one and syncCollider tries again when the Transform changes.
void WorldImpl::addCollider(Collider& collider) {
    if (collider.m_entry) return;
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& entry = *owned;
    entry.collider = &collider;
    entry.controller = dynamic_cast<CharacterController*>(&collider);
    entry.serial = m_nextSerial++;
    entry.index = m_colliders.size();
    entry.trigger = collider.m_isTrigger && !entry.controller;
    entry.layer = collider.gameObject().layer();
    entry.version = collider.transform().version();
    entry.moves.start(entry, collider.transform(), m_movedColliders);
    collider.m_entry = &entry;
    m_colliders.push_back(std::move(owned));
    if (buildShape(entry)) placeLater(entry);
}

// The flag keeps an entry from being queued twice, which would attach it twice.
void WorldImpl::placeLater(ColliderEntry& entry) {
    if (entry.unplaced) return;
    entry.unplaced = true;
    m_unplaced.push_back(&entry);
}

void WorldImpl::removeCollider(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry) return;
    if (entry->child >= 0 || entry->object) detach(*entry);
    // These lists hold raw pointers to the entry, which pop_back destroys below.
    if (entry->moves.listed) eraseFrom(m_movedColliders, entry);
    if (entry->unplaced) eraseFrom(m_unplaced, entry);
    collider.m_entry = nullptr;
    std::size_t index = entry->index;
    // The last entry fills the gap and takes over its index: removing 1 of 0 to 3 moves entry 3 to
    // place 1. Removing the last one swaps it with itself.
    std::swap(m_colliders[index], m_colliders.back());
    m_colliders[index]->index = index;
    m_colliders.pop_back();
}

// Builds the shape anew after a change of settings or scale. An entry still waiting in m_unplaced
// gets its shape here but is left for settleStructure to attach.
void WorldImpl::rebuildCollider(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry) return;
    bool trigger = collider.m_isTrigger && !entry->controller;
    // Read before anything is detached, as detach clears both signs.
    bool wasInWorld = entry->child >= 0 || entry->object;
    if (trigger != entry->trigger) {
        // Solid and trigger colliders live in different places: start the collider afresh.
        if (wasInWorld) detach(*entry);
        entry->trigger = trigger;
        if (buildShape(*entry) && !entry->unplaced) attach(*entry, attachmentFor(collider));
        return;
    }
    // A new shape in place keeps the collider's contacts going. The old one lives until
    // Bullet lets go of it.
    std::unique_ptr<btCollisionShape> old = std::move(entry->shape);
    std::unique_ptr<btConvexShape> oldSweep = std::move(entry->sweepShape);
    std::shared_ptr<MeshShapes> oldMesh = std::move(entry->mesh);
    // Without a shape the collider leaves the world but keeps its entry, so a later rebuild can
    // bring it back.
    if (!buildShape(*entry)) {
        if (wasInWorld) detach(*entry);
        return;
    }
    if (!wasInWorld) {
        if (!entry->unplaced) attach(*entry, attachmentFor(collider));
    } else if (entry->child >= 0) {
        reshapeLater(*entry->body);
    } else {
        entry->object->setCollisionShape(entry->shape.get());
        // The pairs stay, but the contact algorithms cached in them were made for the old shape.
        world.getPairCache()->cleanProxyFromPairs(entry->object->getBroadphaseHandle(), &dispatcher);
        placeOwnObject(*entry);
    }
}

// Uses the current Transform rather than the stored pose, so the answer is right even before the
// next sync. Without an entry or a shape it returns default Bounds.
Bounds WorldImpl::bounds(const Collider& collider) const {
    const ColliderEntry* entry = collider.m_entry;
    if (!entry || !entry->shape) return {};
    btVector3 min, max;
    entry->shape->getAabb(poseFromTransform(collider, collider.shape().center, entry->controller != nullptr),
                          min, max);
    return Bounds::fromMinMax(toVector3(min), toVector3(max));
}

// Bodies ------------------------------------------------------------------------------------

void WorldImpl::rebuildCompound(BodyEntry& body) {
    btRigidBody& rb = *body.body;
    // Everything below is measured from the Transforms, not from Bullet's pose, so the children
    // end up where the hierarchy puts them.
    btTransform frame = bodyFrame(body.rigidbody->transform());
    btTransform toFrame = frame.inverse();
    // The centre of mass: the shapes' centres weighted by their volumes.
    btVector3 center(0, 0, 0);
    btScalar total = 0;
    std::vector<btTransform> local;
    for (ColliderEntry* child : body.children) {
        btTransform pose =
            toFrame * poseFromTransform(*child->collider, child->collider->shape().center, false);
        // The floor keeps a flat shape of no volume in the sum and the total above zero, so the
        // division below is sound whenever there are children.
        btScalar volume = std::max<btScalar>(volumeOf(child->size, *child->shape), 1e-9f);
        // Volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4, a centre at x = 3.
        center += pose.getOrigin() * volume;
        total += volume;
        local.push_back(pose);
    }
    body.centerOfMass = total > 0 ? center / total : btVector3(0, 0, 0);
    std::unique_ptr<btCompoundShape> compound;
    if (!body.children.empty()) {
        compound = std::make_unique<btCompoundShape>(true, int(body.children.size()));
        for (std::size_t i = 0; i < body.children.size(); ++i) {
            ColliderEntry& child = *body.children[i];
            // Bullet takes a body's origin as its centre of mass, so the children shift the other
            // way: in that example to x = -3 and x = 1.
            child.pose = btTransform(local[i].getBasis(), local[i].getOrigin() - body.centerOfMass);
            child.child = int(i);
            compound->addChildShape(child.pose, child.shape.get());
        }
    }
    // Must be read before the shape is replaced on the next line.
    bool wasEmpty = rb.getCollisionShape() == &m_emptyShape;
    rb.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : &m_emptyShape);
    // The old compound is freed here, once the Bullet body no longer points to it.
    body.compound = std::move(compound);
    btTransform placed = frame * btTransform(btQuaternion::getIdentity(), body.centerOfMass);
    rb.setWorldTransform(placed);
    rb.setInterpolationWorldTransform(placed);
    // Needs the new compound in place, as inertia, sleeping thresholds and swept radius are taken
    // from it.
    updateMass(body);
    bool newLayer = takeLayer(body);
    if (body.inWorld && wasEmpty == body.children.empty()) {
        // The pairs keep, their contact algorithms, made for the old shapes, go; a new layer
        // changes which pairs there are.
        world.getPairCache()->cleanProxyFromPairs(rb.getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(&rb);
        if (newLayer) refilter(rb);
    } else {
        readdBody(body); // its pairs depend on whether it has shapes
    }
    dropJointsOf(body); // their frames are relative to the centre of mass
}

// Several changes between two looks cost one rebuild. While the flag is set, the sync leaves
// placing the body and its children to that rebuild.
void WorldImpl::reshapeLater(BodyEntry& body) {
    if (body.reshaped) return;
    body.reshaped = true;
    m_reshaped.push_back(&body);
}

// A body shown again before the next look takes back its Bullet body, still in the world,
// at rest as a new one would be.
std::unique_ptr<BodyEntry> WorldImpl::unpark(const Rigidbody& rigidbody) {
    auto it = std::find_if(m_parked.begin(), m_parked.end(),
                           [&rigidbody](const ParkedBody& parked) { return parked.owner == &rigidbody; });
    if (it == m_parked.end()) return nullptr;
    std::unique_ptr<BodyEntry> body = std::move(it->body);
    m_parked.erase(it);
    btRigidBody& rb = *body->body;
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    body->settled = false;
    // Once out of the world, the body is added again by rebuildCompound, which addBody always
    // queues.
    if (body->inWorld && body->kinematic != rigidbody.m_isKinematic) {
        world.removeRigidBody(&rb); // Bullet sorts bodies into moving and still as they are added
        body->inWorld = false;
    }
    return body;
}

// Bullet keeps raw pointers to its bodies, so each leaves the world before its entry is destroyed.
void WorldImpl::dropParked() {
    for (ParkedBody& parked : m_parked) {
        if (parked.body->inWorld) world.removeRigidBody(parked.body->body.get());
    }
    m_parked.clear();
}

// The order matters: attaching a collider to a body queues that body for a reshape, so colliders
// are placed first and each body is then rebuilt once with its full list of children.
void WorldImpl::settleStructure() {
    dropParked();
    for (ColliderEntry* entry : m_unplaced) {
        entry->unplaced = false;
        if (entry->shape) attach(*entry, attachmentFor(*entry->collider));
    }
    m_unplaced.clear();
    for (BodyEntry* body : m_reshaped) {
        body->reshaped = false;
        rebuildCompound(*body);
    }
    m_reshaped.clear();
}

// Carries the Rigidbody's settings over to the Bullet body. It can be repeated at any time, but it
// wakes the body.
void WorldImpl::updateMass(BodyEntry& body) {
    Rigidbody& settings = *body.rigidbody;
    btRigidBody& rb = *body.body;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic) {
        // Bullet marks a massless body static; a kinematic one must stay among the moving.
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Comes after setMassProps, which sets the static flag for mass 0; writing the flags again
        // removes it.
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet ignores ordinary state changes in this state, so it has to be forced out of it
        // before the body can sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        wake(rb, body.wakefulness);
    } else {
        btScalar mass = settings.m_mass;
        // Used as it stands when there is no compound, so that a body without colliders can still
        // turn.
        btVector3 inertia(mass, mass, mass);
        if (body.compound) body.compound->calculateLocalInertia(mass, inertia);
        rb.setCollisionFlags(flags);
        rb.setMassProps(mass, inertia);
        // Turning at w, its rim moves at w x its reach: a small thin thing that rocks a
        // little on the floor is at rest.
        btScalar reach = 1;
        if (body.compound) {
            btVector3 min, max;
            body.compound->getAabb(btTransform::getIdentity(), min, max);
            // Half the diagonal of the box, kept within 0.05 to 1. A cube of side 0.2 reaches
            // about 0.17 and may turn at 0.58 rad/s and still sleep; anything reaching 1 or more
            // is held to 0.1.
            reach = std::clamp<btScalar>(0.5f * (max - min).length(), 0.05f, 1.0f);
        }
        rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed / reach);
        // Bullet decides itself when a dynamic body sleeps; left in m_wakeful after being
        // kinematic, it would be forced to sleep by restStill.
        forgetWakeful(rb);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    bool gravity = settings.m_useGravity && !body.kinematic;
    // Without this flag Bullet would put the world's gravity back when the body is added or the
    // world's gravity is set.
    rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
    // A factor of 0 stops motion along or around that axis, 1 leaves it free. Every bit of the
    // axis must be set for it to count as frozen.
    auto frozen = [&](RigidbodyConstraints axis) {
        return (settings.m_constraints & axis) == axis ? 0.0f : 1.0f;
    };
    rb.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX),
                                 frozen(RigidbodyConstraints::FreezePositionY),
                                 frozen(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                  frozen(RigidbodyConstraints::FreezeRotationY),
                                  frozen(RigidbodyConstraints::FreezeRotationZ)));
    body.dampingDt = -1.0f;
    updateCollisionDetection(body);
}

void WorldImpl::updateCollisionDetection(BodyEntry& body) {
    btRigidBody& rb = *body.body;
    // A threshold of 0 switches continuous detection off in Bullet. A body without colliders has
    // nothing to sweep.
    if (body.rigidbody->m_collisionDetectionMode == CollisionDetectionMode::Discrete || !body.compound) {
        rb.setCcdMotionThreshold(0);
        return;
    }
    // Swept as a sphere inside the body's smallest half extent, once a step moves it further.
    btVector3 min, max;
    body.compound->getAabb(btTransform::getIdentity(), min, max);
    btVector3 size = max - min;
    // A plate of 2 x 1 x 0.1 gets a radius of 0.05 and is swept once it moves more than that in a
    // step. The floor of 0.002 keeps the radius, and so the threshold, from reaching 0, which
    // would turn the sweep off.
    btScalar radius = 0.5f * std::max<btScalar>(size[size.minAxis()], 0.002f);
    rb.setCcdSweptSphereRadius(radius);
    rb.setCcdMotionThreshold(radius);
}

// Also serves a body's first entry into the world. Its triggers are inserted again after it, so
// that their role and pairs are worked out anew.
void WorldImpl::readdBody(BodyEntry& body) {
    if (body.inWorld) world.removeRigidBody(body.body.get());
    world.addRigidBody(body.body.get(), 1, -1);
    body.inWorld = true;
    for (ColliderEntry* trigger : body.triggers) {
        removeOwnObject(*trigger);
        insertOwnObject(*trigger);
    }
}

// Called when a body appears above existing colliders. Those with a nearer body of their own get
// the same answer as before and are left alone.
void WorldImpl::reattachSubtree(GameObject& root) {
    for (Collider* collider : root.getComponentsInChildren<Collider>(true)) {
        ColliderEntry* entry = collider->m_entry;
        if (!entry || !entry->shape || entry->unplaced) continue; // an unplaced one finds its body
        BodyEntry* wanted = attachmentFor(*collider);
        if (wanted == entry->body) continue;
        detach(*entry);
        attach(*entry, wanted);
    }
}

void WorldImpl::addBody(Rigidbody& rigidbody) {
    if (rigidbody.m_entry) return;
    // Bullet would treat mass 0 as static. The setting itself is corrected, so it reads back as 1.
    if (!std::isfinite(rigidbody.m_mass) || rigidbody.m_mass <= 0) {
        Log::error(fmt::format("{}: mass {} is not a positive number; it weighs 1", describe(rigidbody),
                               rigidbody.m_mass));
        rigidbody.m_mass = 1.0f;
    }
    for (float* drag : {&rigidbody.m_drag, &rigidbody.m_angularDrag}) {
        if (!std::isfinite(*drag) || *drag < 0) {
            Log::error(fmt::format("{}: drag {} is not a number of at least 0; it has none",
                                   describe(rigidbody), *drag));
            *drag = 0.0f;
        }
    }
    std::unique_ptr<BodyEntry> owned = unpark(rigidbody);
    if (!owned) {
        owned = std::make_unique<BodyEntry>();
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.m_mass, nullptr, &m_emptyShape);
        owned->body = std::make_unique<btRigidBody>(info);
        // The entry lives on the heap, so this pointer holds while its owner moves between
        // m_bodies and m_parked; a body taken back from there needs no new one.
        owned->body->setUserPointer(owned.get());
        owned->body->setUserIndex(kBodyObject);
    }
    BodyEntry& body = *owned;
    body.rigidbody = &rigidbody;
    body.serial = m_nextSerial++;
    body.index = m_bodies.size();
    body.kinematic = rigidbody.m_isKinematic;
    body.layer = rigidbody.gameObject().layer();
    body.version = rigidbody.transform().version();
    body.depth = depthOf(rigidbody.transform());
    body.moves.start(body, rigidbody.transform(), m_movedBodies);
    rigidbody.m_entry = &body;
    m_bodies.push_back(std::move(owned));
    m_bodiesUnsorted = true;
    // The rebuild gives the body its shape, pose and mass and, if it is not in the world yet, adds
    // it.
    reshapeLater(body);
    // Needs m_entry set above, as attachmentFor skips a Rigidbody without one.
    reattachSubtree(rigidbody.gameObject());
    m_jointsPending = true;
}

// Takes the body off its Rigidbody but keeps the Bullet body parked, still in the world, until the
// next settleStructure; addBody may reclaim it before then.
void WorldImpl::removeBody(Rigidbody& rigidbody) {
    BodyEntry* body = rigidbody.m_entry;
    if (!body) return;
    dropJointsOf(*body);
    // A copy, because each detach erases from the body's own lists.
    std::vector<ColliderEntry*> riders = body->children;
    riders.insert(riders.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderEntry* rider : riders)
        detach(*rider);
    if (body->inWorld) wakeTouching(*body->body);
    forgetWakeful(*body->body);
    if (body->moves.listed) std::erase(m_movedBodies, body);
    if (body->reshaped) std::erase(m_reshaped, body);
    // The entry may return through unpark, and a flag left set would keep it from being queued
    // again.
    body->moves.listed = body->reshaped = false;
    for (auto& joint : m_joints) {
        if (joint->own == body) joint->own = nullptr;
        if (joint->connected == body) joint->connected = nullptr;
    }
    rigidbody.m_entry = nullptr;
    body->moves.unwatch();
    std::size_t index = body->index;
    std::swap(m_bodies[index], m_bodies.back());
    m_bodies[index]->index = index;
    // The swap has brought this body's entry to the back, so the parked one is the one being
    // removed.
    m_parked.push_back({Ref<Rigidbody>(&rigidbody), std::move(m_bodies.back())});
    m_bodies.pop_back();
    // The riders move on to a body further up, or stay put; often they are leaving too.
    for (ColliderEntry* rider : riders)
        placeLater(*rider);
}

void WorldImpl::bodySettingsChanged(Rigidbody& rigidbody) {
    BodyEntry* body = rigidbody.m_entry;
    if (!body) return;
    btRigidBody& rb = *body->body;
    if (rigidbody.m_isKinematic != body->kinematic) {
        body->kinematic = rigidbody.m_isKinematic;
        // Neither way keeps the old motion: a kinematic body's velocity was only derived.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // Closes the gap between the two poses, from which a velocity could otherwise be derived.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        for (ColliderEntry* child : body->children)
            forgetPairs(*child);
        for (ColliderEntry* trigger : body->triggers)
            forgetPairs(*trigger);
        // Sets the kinematic flag first, since Bullet reads it when the body is added again.
        updateMass(*body);
        readdBody(*body); // Bullet sorts bodies into moving and still as they are added
        return;
    }
    updateMass(*body);
}

// updateMass hands each body the new gravity, or none if it uses none, and wakes the dynamic ones,
// so that sleeping bodies respond to the change.
void WorldImpl::setGravity(const Vector3& gravity) {
    world.setGravity(toBt(gravity));
    for (auto& body : m_bodies)
        updateMass(*body);
}

} // namespace engine::physics

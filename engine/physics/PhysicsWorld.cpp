#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_impl(std::make_unique<physics::WorldImpl>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::checkSkippedCasts(SkippedCasts* counts) {
    m_impl->skippedCasts = counts;
}
void PhysicsWorld::physicsStep(float dt) {
    m_impl->step(dt);
}
void PhysicsWorld::sceneLoaded() {
    m_impl->settleLoad();
}

namespace physics {

namespace {

// The steps after a load in which a body placed at rest is put to sleep once still: a second.
constexpr unsigned long kSettlingSteps = 50;

// Bullet damps by (1 - d)^dt per step; the engine's drag by 1 / (1 + drag x dt).
btScalar bulletDamping(float drag, float dt) {
    if (drag <= 0.0f) return 0;
    return btScalar(1.0 - std::pow(1.0 / (1.0 + double(drag) * dt), 1.0 / dt));
}

} // namespace

std::string describe(const Component& component) {
    return fmt::format("{} on '{}'", component.type().name, component.gameObject().name());
}

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent())
        ++depth;
    return depth;
}

bool isFinite(const btTransform& t) {
    for (int r = 0; r < 3; ++r) {
        if (!std::isfinite(t.getOrigin()[r])) return false;
        for (int c = 0; c < 3; ++c) {
            if (!std::isfinite(t.getBasis()[r][c])) return false;
        }
    }
    return true;
}

WorldImpl& worldOf(const Component& component) {
    return component.gameObject().runtime().system<PhysicsWorld>().impl();
}

// Which pairs of objects the broadphase keeps: layers that collide, never two things that
// stay put, and solid pairs only where a dynamic body can respond.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const WorldImpl& world) : m_world(world) {}
    const WorldImpl& m_world;

    struct Side {
        Role role = Role::Static;
        bool trigger = false;
        bool empty = false;
        int layer = 0;
        const BodyEntry* body = nullptr;
    };
    Side side(const btCollisionObject* object) const {
        Side s;
        if (object->getUserIndex() == kBodyObject) {
            auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
            s.role = body->kinematic ? Role::Kinematic : Role::Dynamic;
            s.empty = body->children.empty();
            s.layer = body->layer;
            s.body = body;
        } else {
            auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
            s.role = m_world.role(*entry);
            s.trigger = entry->trigger;
            s.layer = entry->layer;
            s.body = entry->body;
        }
        return s;
    }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        Side a = side(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        Side b = side(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (a.empty || b.empty || !m_world.layersCollide(a.layer, b.layer)) return false;
        if (a.body && a.body == b.body) return false;
        if (a.role == Role::Static && b.role == Role::Static) return false;
        if (a.trigger || b.trigger) return true;
        return a.role == Role::Dynamic || b.role == Role::Dynamic;
    }
};

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        body.applyDamping(timeStep);
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
}

namespace {
// The closest solid thing a sweep meets that the pair filter lets the body touch, not itself.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(btRigidBody& swept, const btVector3& from, const btVector3& to,
                  btOverlappingPairCache& cache)
        : ClosestConvexResultCallback(from, to), body(swept), pairs(cache) {
        m_collisionFilterGroup = swept.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = swept.getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return other != &body && other->hasContactResponse() &&
               ClosestConvexResultCallback::needsCollision(proxy) &&
               (!pairs.getOverlapFilterCallback() ||
                pairs.needsBroadphaseCollision(proxy, body.getBroadphaseHandle()));
    }
    // Touching something while moving along it or away from it is no impact: a key sliding
    // over the floor.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    btRigidBody& body;
    btOverlappingPairCache& pairs;
};
} // namespace

btScalar DynamicsWorld::sweptFraction(btRigidBody& body, btScalar timeStep) {
    btTransform from = body.getWorldTransform(), to;
    body.predictIntegratedTransform(timeStep, to);
    if ((to.getOrigin() - from.getOrigin()).length2() <= body.getCcdSquareMotionThreshold()) return 1;
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    SweepCallback callback(body, from.getOrigin(), to.getOrigin(), *getPairCache());
    convexSweepTest(&sphere, from, btTransform(from.getBasis(), to.getOrigin()), callback);
    return callback.hasHit() ? callback.m_closestHitFraction : 1;
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Slowed for the step, so it stops where the sweep met; its velocity is kept for the contact.
    std::vector<std::pair<btRigidBody*, btVector3>> slowed;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isActive() || body.isStaticOrKinematicObject() || body.getCcdMotionThreshold() == 0)
            continue;
        btScalar fraction = sweptFraction(body, timeStep);
        if (fraction >= 1) continue;
        slowed.emplace_back(&body, body.getLinearVelocity());
        body.setLinearVelocity(body.getLinearVelocity() * fraction);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (auto [body, velocity] : slowed)
        body->setLinearVelocity(velocity);
}

// Static solid: its flags are set before it is added and never change while it is in.
void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    if (!object->isStaticObject() || !object->hasContactResponse()) {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        return;
    }
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    object->setBroadphaseHandle(getBroadphase()->createProxy(
        min, max, object->getCollisionShape()->getShapeType(), object, group, mask, getDispatcher()));
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (object->getWorldArrayIndex() >= 0 || !proxy) {
        btDiscreteDynamicsWorld::removeCollisionObject(object);
        return;
    }
    getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, getDispatcher());
    getBroadphase()->destroyProxy(proxy, getDispatcher());
    object->setBroadphaseHandle(nullptr);
}

// Bullet looks through every object for kinematic bodies; none of ours is ever flagged
// static, so Bullet's list of non-static bodies holds them all.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isKinematicObject() && body.getActivationState() != ISLAND_SLEEPING)
            body.saveKinematicState(timeStep);
    }
}

Solver::Solver() {
    constexpr int kBodies = 64, kContacts = 256;
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(kContacts);
    m_orderTmpConstraintPool.reserve(kContacts);
    m_orderFrictionConstraintPool.reserve(kContacts);
}

WorldImpl::WorldImpl(Runtime& owner) : runtime(owner) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    // Resting bodies sink this far into what holds them. Pushed out to exactly touching,
    // rounding can part their bounding boxes, which drops the contact for a step: the body
    // falls a step's worth of gravity and never sleeps.
    world.getSolverInfo().m_linearSlop = 0.001f;
    m_filter = std::make_unique<PairFilter>(*this);
    world.getPairCache()->setOverlapFilterCallback(m_filter.get());
    dispatcher.setNearCallback(nearCallback);
}

WorldImpl::~WorldImpl() {
    for (auto& joint : m_joints) {
        if (joint->constraint) world.removeConstraint(joint->constraint.get());
        joint->joint->m_entry = nullptr;
    }
    for (auto& entry : m_colliders) {
        if (entry->object) world.removeCollisionObject(entry->object.get());
        entry->collider->m_entry = nullptr;
    }
    for (auto& body : m_bodies) {
        world.removeRigidBody(body->body.get());
        body->rigidbody->m_entry = nullptr;
    }
    dropParked();
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

bool WorldImpl::layersCollide(int a, int b) const {
    return runtime.settings().layersCollide(a, b);
}

Role WorldImpl::role(const ColliderEntry& entry) const {
    if (entry.controller) return Role::Controller;
    if (!entry.body) return Role::Static;
    return entry.body->kinematic ? Role::Kinematic : Role::Dynamic;
}

int WorldImpl::layerOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == kBodyObject)
        return static_cast<const BodyEntry*>(object->getUserPointer())->layer;
    return static_cast<const ColliderEntry*>(object->getUserPointer())->layer;
}

ColliderEntry* WorldImpl::colliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    if (body->children.empty()) return nullptr;
    if (childIndex < 0 || std::size_t(childIndex) >= body->children.size()) return body->children.front();
    return body->children[std::size_t(childIndex)];
}

btTransform WorldImpl::worldPose(const ColliderEntry& entry) const {
    if (entry.child >= 0) return entry.body->body->getWorldTransform() * entry.pose;
    return entry.pose;
}

btTransform WorldImpl::bodyFrame(const Transform& transform) const {
    return btTransform(toBt(transform.rotation()), toBt(transform.position()));
}

// The shape's pose from its transform: the object's rotation at the scaled centre. A

btTransform poseFromTransform(const Collider& collider, const Vector3& center, bool upright) {
    const Transform& t = collider.transform();
    btQuaternion rotation = upright ? btQuaternion::getIdentity() : toBt(t.rotation());
    return btTransform(rotation, toBt(t.transformPoint(center)));
}

void WorldImpl::writeBack() {
    if (m_bodiesUnsorted) {
        // Parents first, so a child body's world pose is written after its parent's.
        std::stable_sort(m_bodies.begin(), m_bodies.end(),
                         [](const std::unique_ptr<BodyEntry>& x, const std::unique_ptr<BodyEntry>& y) {
                             return x->depth < y->depth;
                         });
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
            m_bodies[i]->index = i;
        m_bodiesUnsorted = false;
    }
    for (auto& owned : m_bodies) {
        BodyEntry& body = *owned;
        btRigidBody& rb = *body.body;
        if (body.kinematic || !body.inWorld) continue;
        bool asleep = rb.getActivationState() == ISLAND_SLEEPING;
        if (asleep && body.settled) continue;
        body.settled = asleep;
        Transform& t = body.rigidbody->transform();
        btTransform placed = rb.getWorldTransform();
        if (!withinRange(placed) ||
            !isFinite(btTransform(btQuaternion::getIdentity(), rb.getLinearVelocity()))) {
            Log::error(
                fmt::format("{}: the simulation gave it a non-finite or far-off pose; it is put back at rest",
                            describe(*body.rigidbody)));
            placed = bodyFrame(t) * btTransform(btQuaternion::getIdentity(), body.centerOfMass);
            rb.setWorldTransform(placed);
            rb.setInterpolationWorldTransform(placed);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        btTransform frame = placed * btTransform(btQuaternion::getIdentity(), -body.centerOfMass);
        t.setPositionAndRotation(toVector3(frame.getOrigin()), toQuaternion(frame.getRotation()));
        body.version = t.version();
        for (ColliderEntry* child : body.children)
            child->version = child->collider->transform().version();
        followBody(body);
    }
}

// Kinematic objects, triggers and controllers are only woken through the wakeful list;
// dynamic bodies also by Bullet and by forces.
bool WorldImpl::anyAwake() const {
    if (!m_wakeful.empty()) return true;
    return std::any_of(m_bodies.begin(), m_bodies.end(), [](const std::unique_ptr<BodyEntry>& body) {
        return body->inWorld && body->body->isActive();
    });
}

void WorldImpl::settleLoad() {
    prepareQueries();
    // The broadphase moves a new leaf that has stayed put through two of its passes from the
    // tree of moving leaves to the tree of still ones: for a whole house that is a step's
    // work, done here rather than in the scene's second frame. The awake objects' boxes are
    // read before each pass, as a step does, so they stay among the moving.
    for (int pass = 0; pass < 2; ++pass) {
        world.updateAabbs();
        world.computeOverlappingPairs();
    }
    for (auto& body : m_bodies) {
        btRigidBody& rb = *body->body;
        body->placedAtRest = !body->kinematic && body->inWorld && rb.isActive() &&
                             rb.getLinearVelocity().isZero() && rb.getAngularVelocity().isZero();
        m_placedAtRest = m_placedAtRest || body->placedAtRest;
    }
    m_loadStep = m_stepCount;
}

// A body the data placed at rest would lie still for two seconds before Bullet let it
// sleep, awake and costing every step: in the load's first second it sleeps at the first
// step that leaves it slower than its sleep speed (once it has landed, if placed a little
// above what holds it).
void WorldImpl::sleepPlacedAtRest() {
    if (!m_placedAtRest) return;
    m_placedAtRest = m_stepCount < m_loadStep + kSettlingSteps;
    for (auto& body : m_bodies) {
        if (!body->placedAtRest) continue;
        btRigidBody& rb = *body->body;
        bool still = rb.getLinearVelocity().length() < rb.getLinearSleepingThreshold() &&
                     rb.getAngularVelocity().length() < rb.getAngularSleepingThreshold();
        body->placedAtRest = m_placedAtRest && !still;
        if (body->kinematic || !body->inWorld || !rb.isActive() || !still) continue;
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setActivationState(ISLAND_SLEEPING);
    }
}

void WorldImpl::step(float dt) {
    if (!(dt > 0)) return;
    ++m_stepCount;
    prepareQueries(); // before the joints, which hold the bodies' centres of mass
    buildJoints();
    applySprings(dt);
    for (auto& body : m_bodies) {
        btRigidBody& rb = *body->body;
        body->velocityBeforeStep = rb.getLinearVelocity();
        if (body->kinematic || body->dampingDt == dt) continue;
        body->dampingDt = dt;
        rb.setDamping(bulletDamping(body->rigidbody->m_drag, dt),
                      bulletDamping(body->rigidbody->m_angularDrag, dt));
    }
    // With everything asleep, a Bullet step would only walk its lists: nothing can move,
    // meet or part, and the manifolds stay as they are. The broadphase still takes its
    // step, which keeps tuning its trees for the rays.
    if (anyAwake())
        world.stepSimulation(dt, 0, dt);
    else
        world.computeOverlappingPairs();
    sleepPlacedAtRest();
    writeBack();
    collectContacts();
    restStill();
    deliverEvents();
}

} // namespace physics
} // namespace engine

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_impl(std::make_unique<physics::WorldImpl>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::physicsStep(float dt) {
    m_impl->step(dt);
}

namespace physics {

// A mesh's Bullet data, shared by every collider that uses the mesh.
struct MeshShapes {
    std::shared_ptr<Mesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

namespace {

constexpr btScalar kLinearSleep = 0.1f;
constexpr btScalar kAngularSleep = 0.1f;

std::string describe(const Component& component) {
    return fmt::format("{} on '{}'", component.type().name, component.gameObject().name());
}

void eraseFrom(std::vector<ColliderEntry*>& list, const ColliderEntry* entry) {
    std::erase(list, entry);
}

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent())
        ++depth;
    return depth;
}

btScalar volumeOf(const ShapeSize& size, const btCollisionShape& shape) {
    constexpr btScalar kPi = SIMD_PI;
    switch (size.kind) {
    case ShapeKind::Box:
        return 8 * size.halfExtents.x() * size.halfExtents.y() * size.halfExtents.z();
    case ShapeKind::Sphere:
        return 4.0f / 3.0f * kPi * size.radius * size.radius * size.radius;
    case ShapeKind::Capsule:
        return kPi * size.radius * size.radius * (2 * size.halfHeight + 4.0f / 3.0f * size.radius);
    default: {
        btVector3 min, max;
        shape.getAabb(btTransform::getIdentity(), min, max);
        btVector3 extent = max - min;
        return extent.x() * extent.y() * extent.z();
    }
    }
}

// Bullet damps by (1 - d)^dt per step; the engine's drag by 1 / (1 + drag x dt).
btScalar bulletDamping(float drag, float dt) {
    if (drag <= 0.0f) return 0;
    return btScalar(1.0 - std::pow(1.0 / (1.0 + double(drag) * dt), 1.0 / dt));
}

} // namespace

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

WorldImpl::WorldImpl(Runtime& owner) : runtime(owner) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    m_filter = std::make_unique<PairFilter>(*this);
    world.getPairCache()->setOverlapFilterCallback(m_filter.get());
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
// controller stays upright.
static btTransform poseFromTransform(const Collider& collider, const Vector3& center, bool upright) {
    const Transform& t = collider.transform();
    btQuaternion rotation = upright ? btQuaternion::getIdentity() : toBt(t.rotation());
    return btTransform(rotation, toBt(t.transformPoint(center)));
}

// Shapes ----------------------------------------------------------------------------------

std::shared_ptr<MeshShapes> WorldImpl::meshShapes(const std::shared_ptr<Mesh>& mesh) {
    if (auto known = m_meshes[mesh.get()].lock()) return known;
    auto shapes = std::make_shared<MeshShapes>();
    shapes->mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = int(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    shapes->triangles = std::make_unique<btTriangleIndexVertexArray>();
    shapes->triangles->addIndexedMesh(part, PHY_INTEGER);
    shapes->tree = std::make_unique<btBvhTriangleMeshShape>(shapes->triangles.get(), true);
    m_meshes[mesh.get()] = shapes;
    return shapes;
}

// Makes the entry's Bullet shape from the collider's settings and its transform's scale.
// A degenerate shape is logged and leaves the entry without one: inert.
bool WorldImpl::buildShape(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    Collider::Shape s = collider.shape();
    Vector3 scale = glm::abs(collider.transform().lossyScale());
    entry.scale = collider.transform().lossyScale();
    entry.shape.reset();
    entry.sweepShape.reset();
    entry.mesh.reset();
    auto fail = [&](const std::string& why) {
        Log::error(fmt::format("{}: {}; the collider is inert", describe(collider), why));
        return false;
    };
    const Transform& t = collider.transform();
    if (!math::isFinite(t.position()) || !math::isFinite(t.rotation()))
        return fail("its transform is not finite");
    if (!math::isFinite(scale) || scale.x <= 0 || scale.y <= 0 || scale.z <= 0) {
        return fail(fmt::format("the transform's scale ({}, {}, {}) is zero or not finite", scale.x, scale.y,
                                scale.z));
    }
    if (!math::isFinite(s.center)) return fail("its centre is not finite");
    ShapeSize& size = entry.size;
    switch (s.kind) {
    case Collider::Shape::Kind::Box: {
        Vector3 half = glm::abs(s.size) * scale * 0.5f;
        if (!math::isFinite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
            return fail(fmt::format("its size ({}, {}, {}) has a zero or non-finite side", s.size.x, s.size.y,
                                    s.size.z));
        }
        size = {ShapeKind::Box, toBt(half), 0, 0, 1};
        auto box = std::make_unique<btBoxShape>(size.halfExtents);
        box->setMargin(std::min<btScalar>(CONVEX_DISTANCE_MARGIN, 0.5f * std::min({half.x, half.y, half.z})));
        entry.shape = std::move(box);
        break;
    }
    case Collider::Shape::Kind::Sphere: {
        float radius = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
        if (!std::isfinite(radius) || radius <= 0)
            return fail(fmt::format("its radius {} is zero or not finite", s.radius));
        size = {ShapeKind::Sphere, btVector3(radius, radius, radius), radius, 0, 1};
        entry.shape = std::make_unique<btSphereShape>(radius);
        break;
    }
    case Collider::Shape::Kind::Capsule: {
        if (s.direction < 0 || s.direction > 2)
            return fail(fmt::format("its direction {} is not 0, 1 or 2", s.direction));
        int axis = s.direction;
        float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float radius = std::abs(s.radius) * across;
        float height = std::abs(s.height) * scale[axis];
        if (!std::isfinite(radius) || !std::isfinite(height) || radius <= 0) {
            return fail(fmt::format("its radius {} and height {} make no capsule", s.radius, s.height));
        }
        float halfHeight = std::max(0.0f, height * 0.5f - radius);
        size = {ShapeKind::Capsule, btVector3(0, 0, 0), radius, halfHeight, axis};
        size.halfExtents = btVector3(radius, radius, radius);
        size.halfExtents[axis] += halfHeight;
        if (axis == 0)
            entry.shape = std::make_unique<btCapsuleShapeX>(radius, 2 * halfHeight);
        else if (axis == 1)
            entry.shape = std::make_unique<btCapsuleShape>(radius, 2 * halfHeight);
        else
            entry.shape = std::make_unique<btCapsuleShapeZ>(radius, 2 * halfHeight);
        if (entry.controller) {
            float skin = std::max(0.0f, entry.controller->skinWidth());
            entry.sweepShape = std::make_unique<btCapsuleShape>(radius + skin, 2 * halfHeight);
        }
        break;
    }
    case Collider::Shape::Kind::Mesh: {
        const Mesh* mesh = s.mesh.get();
        if (!mesh) return false; // nothing to collide with yet; a missing asset was logged by its load
        if (mesh->vertices.empty()) return fail("its mesh has no vertices");
        for (const Vector3& v : mesh->vertices) {
            if (!math::isFinite(v)) return fail("its mesh has a non-finite vertex");
        }
        if (s.convex) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : mesh->vertices)
                hull->addPoint(toBt(v), false);
            hull->setLocalScaling(toBt(scale));
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            btVector3 min, max;
            hull->getAabb(btTransform::getIdentity(), min, max);
            size = {ShapeKind::Convex, (max - min) * 0.5f, 0, 0, 1};
            entry.shape = std::move(hull);
        } else {
            if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0)
                return fail("its mesh has no whole triangles");
            for (std::uint32_t index : mesh->indices) {
                if (index >= mesh->vertices.size())
                    return fail(
                        fmt::format("its mesh indexes vertex {} of {}", index, mesh->vertices.size()));
            }
            entry.mesh = meshShapes(s.mesh);
            size = {ShapeKind::Mesh, btVector3(0, 0, 0), 0, 0, 1};
            entry.shape = std::make_unique<btScaledBvhTriangleMeshShape>(entry.mesh->tree.get(), toBt(scale));
        }
        break;
    }
    }
    return true;
}

// Colliders ---------------------------------------------------------------------------------

BodyEntry* WorldImpl::attachmentFor(Collider& collider) const {
    if (dynamic_cast<CharacterController*>(&collider)) return nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>()) {
            if (rb->m_entry) return rb->m_entry;
        }
    }
    return nullptr;
}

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
    // Things that stay put sleep, so the step skips them; movers stay awake.
    object.forceActivationState(r == Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    world.addCollisionObject(&object, 1, -1);
}

void WorldImpl::removeOwnObject(ColliderEntry& entry) {
    if (entry.object && entry.object->getBroadphaseHandle()) world.removeCollisionObject(entry.object.get());
}

void WorldImpl::placeOwnObject(ColliderEntry& entry) {
    entry.pose =
        poseFromTransform(*entry.collider, entry.collider->shape().center, entry.controller != nullptr);
    entry.object->setWorldTransform(entry.pose);
    entry.object->setInterpolationWorldTransform(entry.pose);
    if (entry.object->getBroadphaseHandle()) world.updateSingleAabb(entry.object.get());
}

void WorldImpl::attach(ColliderEntry& entry, BodyEntry* body) {
    entry.body = body;
    entry.parent = entry.collider->transform().parent();
    if (body && !entry.trigger) {
        body->children.push_back(&entry);
        rebuildCompound(*body);
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry);
    entry.object->setUserIndex(kColliderObject);
    placeOwnObject(entry);
    if (body) body->triggers.push_back(&entry);
    insertOwnObject(entry);
}

void WorldImpl::detach(ColliderEntry& entry) {
    forgetPairs(entry);
    if (entry.child >= 0) {
        BodyEntry* body = entry.body;
        eraseFrom(body->children, &entry);
        entry.child = -1;
        entry.body = nullptr;
        rebuildCompound(*body);
        return;
    }
    if (entry.body) eraseFrom(entry.body->triggers, &entry);
    removeOwnObject(entry);
    entry.object.reset();
    entry.body = nullptr;
}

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
    collider.m_entry = &entry;
    m_colliders.push_back(std::move(owned));
    if (buildShape(entry)) attach(entry, attachmentFor(collider));
}

void WorldImpl::removeCollider(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry) return;
    if (entry->child >= 0 || entry->object) detach(*entry);
    eraseFrom(m_moverColliders, entry);
    collider.m_entry = nullptr;
    std::size_t index = entry->index;
    std::swap(m_colliders[index], m_colliders.back());
    m_colliders[index]->index = index;
    m_colliders.pop_back();
}

void WorldImpl::rebuildCollider(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry) return;
    bool trigger = collider.m_isTrigger && !entry->controller;
    bool wasInWorld = entry->child >= 0 || entry->object;
    if (trigger != entry->trigger) {
        // Solid and trigger colliders live in different places: start the collider afresh.
        if (wasInWorld) detach(*entry);
        entry->trigger = trigger;
        if (buildShape(*entry)) attach(*entry, attachmentFor(collider));
        return;
    }
    // A new shape in place keeps the collider's contacts going. The old one lives until
    // Bullet lets go of it.
    std::unique_ptr<btCollisionShape> old = std::move(entry->shape);
    std::unique_ptr<btConvexShape> oldSweep = std::move(entry->sweepShape);
    std::shared_ptr<MeshShapes> oldMesh = std::move(entry->mesh);
    if (!buildShape(*entry)) {
        if (wasInWorld) detach(*entry);
        return;
    }
    if (!wasInWorld) {
        attach(*entry, attachmentFor(collider));
    } else if (entry->child >= 0) {
        rebuildCompound(*entry->body);
    } else {
        entry->object->setCollisionShape(entry->shape.get());
        world.getPairCache()->cleanProxyFromPairs(entry->object->getBroadphaseHandle(), &dispatcher);
        placeOwnObject(*entry);
    }
}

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
    btTransform frame = bodyFrame(body.rigidbody->transform());
    btTransform toFrame = frame.inverse();
    // The centre of mass: the shapes' centres weighted by their volumes.
    btVector3 center(0, 0, 0);
    btScalar total = 0;
    std::vector<btTransform> local;
    for (ColliderEntry* child : body.children) {
        btTransform pose =
            toFrame * poseFromTransform(*child->collider, child->collider->shape().center, false);
        btScalar volume = std::max<btScalar>(volumeOf(child->size, *child->shape), 1e-9f);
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
            child.pose = btTransform(local[i].getBasis(), local[i].getOrigin() - body.centerOfMass);
            child.child = int(i);
            compound->addChildShape(child.pose, child.shape.get());
        }
    }
    rb.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : &m_emptyShape);
    body.compound = std::move(compound);
    btTransform placed = frame * btTransform(btQuaternion::getIdentity(), body.centerOfMass);
    rb.setWorldTransform(placed);
    rb.setInterpolationWorldTransform(placed);
    updateMass(body);
    if (body.inWorld) readdBody(body); // its pairs depend on its shapes: find them afresh
    dropJointsOf(body);                // their frames are relative to the centre of mass
}

void WorldImpl::updateMass(BodyEntry& body) {
    Rigidbody& settings = *body.rigidbody;
    btRigidBody& rb = *body.body;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic) {
        // Bullet marks a massless body static; a kinematic one must stay among the moving.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btScalar mass = settings.m_mass;
        btVector3 inertia(mass, mass, mass);
        if (body.compound) body.compound->calculateLocalInertia(mass, inertia);
        rb.setCollisionFlags(flags);
        rb.setMassProps(mass, inertia);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    bool gravity = settings.m_useGravity && !body.kinematic;
    rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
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
}

void WorldImpl::readdBody(BodyEntry& body) {
    if (body.inWorld) world.removeRigidBody(body.body.get());
    world.addRigidBody(body.body.get(), 1, -1);
    body.inWorld = true;
    for (ColliderEntry* trigger : body.triggers) {
        removeOwnObject(*trigger);
        insertOwnObject(*trigger);
    }
}

void WorldImpl::reattachSubtree(GameObject& root) {
    for (Collider* collider : root.getComponentsInChildren<Collider>(true)) {
        ColliderEntry* entry = collider->m_entry;
        if (!entry || !entry->shape) continue;
        BodyEntry* wanted = attachmentFor(*collider);
        if (wanted == entry->body) continue;
        detach(*entry);
        attach(*entry, wanted);
    }
}

void WorldImpl::addBody(Rigidbody& rigidbody) {
    if (rigidbody.m_entry) return;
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
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& body = *owned;
    body.rigidbody = &rigidbody;
    body.serial = m_nextSerial++;
    body.index = m_bodies.size();
    body.kinematic = rigidbody.m_isKinematic;
    body.layer = rigidbody.gameObject().layer();
    body.version = rigidbody.transform().version();
    body.depth = depthOf(rigidbody.transform());
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.m_mass, nullptr, &m_emptyShape);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(kBodyObject);
    body.body->setSleepingThresholds(kLinearSleep, kAngularSleep);
    rigidbody.m_entry = &body;
    m_bodies.push_back(std::move(owned));
    m_bodiesUnsorted = true;
    rebuildCompound(body);
    readdBody(body);
    reattachSubtree(rigidbody.gameObject());
    m_jointsPending = true;
}

void WorldImpl::removeBody(Rigidbody& rigidbody) {
    BodyEntry* body = rigidbody.m_entry;
    if (!body) return;
    dropJointsOf(*body);
    std::vector<ColliderEntry*> riders = body->children;
    riders.insert(riders.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderEntry* rider : riders)
        detach(*rider);
    if (body->inWorld) world.removeRigidBody(body->body.get());
    std::erase(m_moverBodies, body);
    for (auto& joint : m_joints) {
        if (joint->own == body) joint->own = nullptr;
        if (joint->connected == body) joint->connected = nullptr;
    }
    rigidbody.m_entry = nullptr;
    std::size_t index = body->index;
    std::swap(m_bodies[index], m_bodies.back());
    m_bodies[index]->index = index;
    m_bodies.pop_back();
    // The riders move on to a body further up, or stay put.
    for (ColliderEntry* rider : riders)
        attach(*rider, attachmentFor(*rider->collider));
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
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        for (ColliderEntry* child : body->children)
            forgetPairs(*child);
        for (ColliderEntry* trigger : body->triggers)
            forgetPairs(*trigger);
        updateMass(*body);
        readdBody(*body); // Bullet sorts bodies into moving and still as they are added
        return;
    }
    updateMass(*body);
}

void WorldImpl::setGravity(const Vector3& gravity) {
    world.setGravity(toBt(gravity));
    for (auto& body : m_bodies)
        updateMass(*body);
}

// Joints ------------------------------------------------------------------------------------

void WorldImpl::addJoint(Joint& joint) {
    if (joint.m_entry) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joint.m_entry = entry.get();
    m_joints.push_back(std::move(entry));
    m_jointsPending = true;
}

void WorldImpl::removeJoint(Joint& joint) {
    JointEntry* entry = joint.m_entry;
    if (!entry) return;
    if (entry->constraint) world.removeConstraint(entry->constraint.get());
    joint.m_entry = nullptr;
    std::erase_if(m_joints, [entry](const std::unique_ptr<JointEntry>& j) { return j.get() == entry; });
}

void WorldImpl::rebuildJoint(Joint& joint) {
    JointEntry* entry = joint.m_entry;
    if (!entry) return;
    if (entry->constraint) world.removeConstraint(entry->constraint.get());
    entry->constraint.reset();
    entry->built = false;
    m_jointsPending = true;
}

void WorldImpl::dropJointsOf(const BodyEntry& body) {
    for (auto& joint : m_joints) {
        if (!joint->built || (joint->own != &body && joint->connected != &body)) continue;
        if (joint->constraint) world.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->built = false;
        m_jointsPending = true;
    }
}

namespace {

// A basis whose first column is along primary and second as near secondary as it can be.
btMatrix3x3 basisFrom(btVector3 primary, btVector3 secondary) {
    if (primary.length2() < 1e-12f) primary = btVector3(1, 0, 0);
    primary.normalize();
    btVector3 third = primary.cross(secondary);
    if (third.length2() < 1e-12f)
        third = primary.cross(std::abs(primary.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0));
    third.normalize();
    btVector3 second = third.cross(primary);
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
        entry.reported = true;
        return;
    }
    Rigidbody* connectedBody = joint.connectedBody();
    BodyEntry* connected = connectedBody ? connectedBody->m_entry : nullptr;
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
    btTransform worldA = a.getWorldTransform();
    btTransform worldB = connected ? b.getWorldTransform() : btTransform::getIdentity();
    btVector3 anchor = toBt(joint.transform().transformPoint(joint.m_anchor));
    btVector3 axis = toBt(joint.transform().transformDirection(joint.m_axis));
    btVector3 secondary(0, 1, 0);
    if (auto* character = dynamic_cast<CharacterJoint*>(&joint))
        secondary = toBt(joint.transform().transformDirection(character->swingAxis()));
    btMatrix3x3 basis = basisFrom(axis, secondary);
    btTransform frameWorld(basis, anchor);
    btTransform frameA = worldA.inverse() * frameWorld;
    btTransform frameB = worldB.inverse() * frameWorld;
    if (connectedBody) {
        // The connected anchor decides where the joint holds the other body.
        btVector3 connectedAnchor = toBt(connectedBody->transform().transformPoint(joint.m_connectedAnchor));
        frameB.setOrigin(worldB.inverse() * connectedAnchor);
    } else {
        frameB.setOrigin(toBt(joint.m_connectedAnchor));
    }

    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        // Bullet's hinge turns about the frames' z axes.
        btMatrix3x3 toZ(0, 0, 1, 1, 0, 0, 0, 1, 0);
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
        btScalar swing1 = radians(std::abs(character->swing1Limit().limit));
        btScalar swing2 = radians(std::abs(character->swing2Limit().limit));
        constraint->setAngularLowerLimit(
            btVector3(radians(character->lowTwistLimit().limit), -swing1, -swing2));
        constraint->setAngularUpperLimit(
            btVector3(radians(character->highTwistLimit().limit), swing1, swing2));
        entry.constraint = std::move(constraint);
    } else {
        entry.constraint = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    }
    world.addConstraint(entry.constraint.get(), true);
}

void WorldImpl::buildJoints() {
    if (!m_jointsPending) return;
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
        if (spring->connectedBody() && !entry->connected) continue;
        btRigidBody& a = *entry->own->body;
        btRigidBody* b = entry->connected ? entry->connected->body.get() : nullptr;
        btVector3 pointA = toBt(spring->transform().transformPoint(spring->m_anchor));
        btVector3 pointB =
            b ? toBt(spring->connectedBody()->transform().transformPoint(spring->m_connectedAnchor))
              : toBt(spring->m_connectedAnchor);
        btVector3 offset = pointB - pointA;
        btScalar distance = offset.length();
        if (distance < 1e-6f || !std::isfinite(distance)) continue;
        btVector3 direction = offset / distance;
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
        if (inverseMass <= 0) continue;
        btScalar mass = 1 / inverseMass;
        btScalar stiffness = std::min<btScalar>(spring->m_spring, 0.25f * mass / (dt * dt));
        btScalar damping = std::min<btScalar>(spring->m_damper, 0.5f * mass / dt);
        btScalar closing = (velocityB - velocityA).dot(direction);
        btVector3 force = direction * (stiffness * stretch + damping * closing);
        if (a.getInvMass() > 0) {
            a.activate();
            a.applyForce(force, relA);
        }
        if (b && b->getInvMass() > 0) {
            b->activate();
            b->applyForce(-force, relB);
        }
    }
}

// Transforms --------------------------------------------------------------------------------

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
    bool sound = math::isFinite(t.position()) && math::isFinite(t.rotation());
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
    if (!isFinite(placed)) {
        // A dynamic body writes a sound pose over it after the step; a kinematic one waits.
        Log::error(
            fmt::format("{}: its transform is not finite; the body stays where it was", describe(rigidbody)));
        return;
    }
    rb.setWorldTransform(placed);
    if (!body.kinematic) {
        // A dynamic body moved by its transform is teleported; its velocity stays.
        rb.setInterpolationWorldTransform(placed);
        rb.activate(true);
    }
    if (body.inWorld) world.updateSingleAabb(&rb);
}

void WorldImpl::syncAll() {
    for (auto& body : m_bodies)
        syncBody(*body, true);
    // A rebuild may take a collider out of the list; walk it by index.
    for (std::size_t i = 0; i < m_colliders.size(); ++i)
        syncCollider(*m_colliders[i], true);
    m_syncedFrame = runtime.clock().frameCount;
    m_syncedFixedStep = runtime.clock().fixedStepCount;
}

void WorldImpl::syncMovers() {
    for (std::size_t i = 0; i < m_moverBodies.size(); ++i)
        syncBody(*m_moverBodies[i], false);
    for (std::size_t i = 0; i < m_moverColliders.size(); ++i)
        syncCollider(*m_moverColliders[i], false);
}

// Bullet grows its broadphase trees a leaf at a time; after a load or a wave of moves from
// its moving set to its still one they are rebuilt, for queries that stay logarithmic.
void WorldImpl::balanceTrees() {
    for (int i = 0; i < 2; ++i) {
        btDbvt& tree = broadphase.m_sets[i];
        int change = std::abs(tree.m_leaves - m_balancedLeaves[i]);
        if (change < 32 || change * 8 < tree.m_leaves) continue;
        tree.optimizeTopDown();
        m_balancedLeaves[i] = tree.m_leaves;
    }
}

void WorldImpl::prepareQueries() {
    balanceTrees();
    const Clock& clock = runtime.clock();
    // Once per frame every transform is looked at; in between only those known to move.
    if (clock.frameCount != m_syncedFrame || clock.fixedStepCount != m_syncedFixedStep)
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
        if (!isFinite(placed) ||
            !isFinite(btTransform(btQuaternion::getIdentity(), rb.getLinearVelocity()))) {
            Log::error(fmt::format("{}: the simulation gave it a non-finite pose; it is put back at rest",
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

void WorldImpl::step(float dt) {
    if (!(dt > 0)) return;
    ++m_stepCount;
    buildJoints();
    syncAll();
    applySprings(dt);
    for (auto& body : m_bodies) {
        btRigidBody& rb = *body->body;
        body->velocityBeforeStep = rb.getLinearVelocity();
        if (body->kinematic || body->dampingDt == dt) continue;
        body->dampingDt = dt;
        rb.setDamping(bulletDamping(body->rigidbody->m_drag, dt),
                      bulletDamping(body->rigidbody->m_angularDrag, dt));
    }
    world.stepSimulation(dt, 0, dt);
    balanceTrees();
    writeBack();
    collectContacts();
    deliverEvents();
}

} // namespace physics
} // namespace engine

#pragma once
// The Bullet side of the physics world: what the components' handles point at. Only the
// physics module's sources include this header; game code never sees Bullet.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Component;
class Joint;
class Mesh;
class Rigidbody;
class Runtime;
class Transform;

namespace physics {

inline btVector3 toBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 toVector3(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion toBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion toQuaternion(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
bool isFinite(const btTransform& t);

// "Type on 'object'", for error messages.
std::string describe(const Component& component);
// How many parents the transform has.
int depthOf(const Transform& transform);
// The shape's pose from its transform: the object's rotation at the scaled centre. A
// controller stays upright.
btTransform poseFromTransform(const Collider& collider, const Vector3& center, bool upright);

// The range the physics library stays sound in: every coordinate of a position, and every
// size times its scale, within 100 km of zero. A collider beyond it is inert, a body
// refused, a controller's move ignored, each with an error naming the object.
inline constexpr float kMaxExtent = 1e5f;
inline bool withinRange(const Vector3& v) {
    return std::abs(v.x) <= kMaxExtent && std::abs(v.y) <= kMaxExtent && std::abs(v.z) <= kMaxExtent;
}
inline bool withinRange(const btTransform& t) {
    return isFinite(t) && withinRange(toVector3(t.getOrigin()));
}

// Distance kept between a moving controller's skin and what it touches.
inline constexpr btScalar kContactOffset = 0.001f;

enum class ShapeKind : unsigned char { Box, Sphere, Capsule, Convex, Mesh };

// A collider's shape in world units, around its pose (the scaled centre, the object's rotation).
struct ShapeSize {
    ShapeKind kind = ShapeKind::Box;
    btVector3 halfExtents{0, 0, 0}; // box
    btScalar radius = 0;            // sphere, capsule
    btScalar halfHeight = 0;        // capsule: half the straight part
    int axis = 1;                   // capsule
};

// How a collision object takes part in the simulation.
enum class Role : unsigned char { Static, Kinematic, Dynamic, Controller };

struct BodyEntry;
struct MeshShapes;

// A kinematic object sleeps once a whole step has passed without it moving: asleep, it
// neither wakes its neighbours nor has its pairs tested, and its contacts keep.
struct Wakefulness {
    unsigned long wokeAt = 0; // the step count when it last moved
    bool listed = false;      // it is in the world's list of wakeful objects
};

// Lists its entry among the world's moved ones when the entry's transform moves or its
// layer changes, once until the world drains the list.
template <class Entry> class MoveWatch final : public TransformWatch {
public:
    void start(Entry& entry, Transform& transform, std::vector<Entry*>& moved) {
        m_entry = &entry;
        m_moved = &moved;
        watch(transform);
    }
    bool listed = false;

private:
    void changed() override {
        if (listed) return;
        listed = true;
        m_moved->push_back(m_entry);
    }
    Entry* m_entry = nullptr;
    std::vector<Entry*>* m_moved = nullptr;
};

// userIndex of a Bullet collision object: what its userPointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderEntry {
    // What a query reads of every candidate comes first, together.
    btTransform pose = btTransform::getIdentity(); // world pose, or pose in the body frame
    ShapeSize size;
    int layer = 0; // the object's layer, as of the last look at its transform
    bool trigger = false;
    int child = -1;            // index in the body's compound, else -1
    BodyEntry* body = nullptr; // the attached body, if any
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape; // null while the collider is inert

    CharacterController* controller = nullptr; // set for a character controller
    std::uint64_t serial = 0;                  // creation order, for deterministic pairs
    std::shared_ptr<MeshShapes> mesh;          // keeps a mesh's Bullet data alive
    std::unique_ptr<btCollisionObject> object; // own object: static, trigger or controller
    std::unique_ptr<btConvexShape> sweepShape; // a controller's capsule grown by its skin
    const Transform* parent = nullptr;         // the transform's parent when last attached
    Vector3 scale{1.0f};
    unsigned long version = 0; // of its transform, as last read
    Wakefulness wakefulness;   // of its own object, when it is not static
    std::size_t index = 0;
    MoveWatch<ColliderEntry> moves;
    bool unplaced = false; // has a shape and waits for the next look to join the world
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> children; // solid colliders, in compound order
    std::vector<ColliderEntry*> triggers; // trigger colliders riding on the body
    btVector3 centerOfMass{0, 0, 0};      // in the body frame (the object's position and rotation)
    btVector3 velocityBeforeStep{0, 0, 0};
    unsigned long version = 0;
    int layer = 0;
    int depth = 0;
    bool kinematic = false;
    bool inWorld = false;
    bool settled = false;      // asleep, with its last pose written
    bool placedAtRest = false; // loaded still and not yet asleep
    bool reshaped = false;     // its colliders changed: the next look rebuilds its compound
    float dampingDt = -1.0f;   // the step length the Bullet damping was computed for
    Wakefulness wakefulness;   // while kinematic
    std::size_t index = 0;
    MoveWatch<BodyEntry> moves;
};

struct JointEntry {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* own = nullptr;
    BodyEntry* connected = nullptr;
    bool built = false;
    bool reported = false; // the missing-body error was logged
};

// What a sweep of the controller's capsule touched first.
struct SweepHit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    ColliderEntry* entry = nullptr;
};

struct PairKey {
    std::uint64_t a, b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const { return std::size_t(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

struct Pair {
    Ref<Collider> a, b;
    ColliderEntry* entryA = nullptr;
    ColliderEntry* entryB = nullptr;
    bool trigger = false;
    unsigned long seenStep = 0;
    std::size_t event = 0; // its event of the step it was last seen in, or kNoEvent
};
inline constexpr std::size_t kNoEvent = ~std::size_t(0);

// One event to deliver after the step.
struct ContactEvent {
    enum class Kind : unsigned char {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };
    Kind kind;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    std::vector<ContactPoint> contacts; // normals point from b towards a
};

// Bullet walks its list of objects several times a step (bounding boxes, islands, kinematic
// velocities) and damps and predicts every dynamic body, asleep or not. A house is mostly
// static solid colliders that never move or wake: they live in the broadphase alone, out of
// that list, so a step costs what moves. Only awake dynamic bodies are damped and predicted.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    // Bullet sweeps only convex shapes, and a body's shape is a compound: a continuous body
    // moves this step only as far as its swept sphere first meets something solid.
    void integrateTransforms(btScalar timeStep) override;

private:
    btScalar sweptFraction(btRigidBody& body, btScalar timeStep);
};

// Bullet's solver, its pools made with room for the contacts of a house's first steps: they
// keep the room they grow to, and growing them by doubling in the first step after a load
// was a burst of allocations in one frame.
class Solver : public btSequentialImpulseConstraintSolver {
public:
    Solver();
};

class WorldImpl {
public:
    explicit WorldImpl(Runtime& runtime);
    ~WorldImpl();

    Runtime& runtime;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    Solver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    bool queriesHitTriggers = true;
    SkippedCasts* skippedCasts = nullptr; // set while a test checks the controllers' skipped casts

    // Structure (PhysicsStructure.cpp, PhysicsJoints.cpp) -----------------------------------------
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void bodySettingsChanged(Rigidbody& rigidbody);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void rebuildJoint(Joint& joint);
    void setGravity(const Vector3& gravity);
    Bounds bounds(const Collider& collider) const;
    // Puts the colliders that joined and rebuilds the bodies whose colliders changed since
    // the last look, each body once.
    void settleStructure();

    // Steps and transforms (PhysicsWorld.cpp, PhysicsSync.cpp) ------------------------------------
    void step(float dt);
    // At the end of a scene's load: its structure and the broadphase's first passes.
    void settleLoad();
    // Brings the world up to date with transforms moved since the last look.
    void prepareQueries();

    // Contacts (PhysicsContacts.cpp) --------------------------------------------------------------
    void collectContacts();
    // The pair's event of this step, made when the pair is first seen in it.
    std::size_t notePair(ColliderEntry& a, ColliderEntry& b, bool trigger, bool awake);
    void deliverEvents();
    void forgetPairs(const ColliderEntry& entry);

    // Queries (PhysicsQueries.cpp) ----------------------------------------------------------------
    bool raycast(const btVector3& from, const btVector3& direction, btScalar maxDistance, std::uint32_t mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit, std::vector<RaycastHit>* all);
    // A ray against one collider; false also when the ray starts inside its shape.
    bool raycastCollider(const ColliderEntry& entry, const btVector3& from, const btVector3& to,
                         btScalar& fraction, btVector3& normal) const;
    bool shapeCast(const btConvexShape& shape, const btTransform& from, const btVector3& direction,
                   btScalar maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers,
                   RaycastHit& hit);
    std::vector<Collider*> overlap(btCollisionShape& shape, const btTransform& pose, std::uint32_t mask,
                                   QueryTriggerInteraction triggers);
    bool hitsTriggers(QueryTriggerInteraction triggers) const {
        return triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    // The character controller (CharacterMover.cpp) -----------------------------------------------
    CollisionFlags moveController(CharacterController& controller, const Vector3& motion);

    // Lookups -------------------------------------------------------------------------------------
    // The collider behind a Bullet object and, for a body, the child shape index.
    ColliderEntry* colliderOf(const btCollisionObject* object, int childIndex) const;
    btTransform worldPose(const ColliderEntry& entry) const;
    Role role(const ColliderEntry& entry) const;
    int layerOf(const btCollisionObject* object) const;
    bool layersCollide(int a, int b) const;

private:
    BodyEntry* attachmentFor(Collider& collider) const;
    void attach(ColliderEntry& entry, BodyEntry* body);
    void detach(ColliderEntry& entry);
    bool buildShape(ColliderEntry& entry);
    static bool buildBox(ColliderEntry& entry, const Collider::Shape& shape, const Vector3& scale);
    static bool buildSphere(ColliderEntry& entry, const Collider::Shape& shape, const Vector3& scale);
    static bool buildCapsule(ColliderEntry& entry, const Collider::Shape& shape, const Vector3& scale);
    bool buildMesh(ColliderEntry& entry, const Collider::Shape& shape, const Vector3& scale);
    void placeOwnObject(ColliderEntry& entry);
    void insertOwnObject(ColliderEntry& entry);
    void removeOwnObject(ColliderEntry& entry);
    // After a layer change: the object's pairs as the filter now answers.
    void refilter(btCollisionObject& object);
    void wakeTouching(const btCollisionObject& object);
    void placeLater(ColliderEntry& entry);
    void reshapeLater(BodyEntry& body);
    std::unique_ptr<BodyEntry> unpark(const Rigidbody& rigidbody);
    void dropParked();
    void rebuildCompound(BodyEntry& body);
    void updateMass(BodyEntry& body);
    void updateCollisionDetection(BodyEntry& body);
    void readdBody(BodyEntry& body);
    void reattachSubtree(GameObject& root);
    void syncCollider(ColliderEntry& entry);
    void syncBody(BodyEntry& body);
    // Takes the object's layer if it changed, ending its colliders' contacts; true if so.
    bool takeLayer(BodyEntry& body);
    void buildJoints();
    void buildJoint(JointEntry& entry);
    void dropJointsOf(const BodyEntry& body);
    void applySprings(float dt);
    void writeBack();
    void followBody(BodyEntry& body);
    void wake(btCollisionObject& object, Wakefulness& state);
    void forgetWakeful(const btCollisionObject& object);
    void restStill();
    void sleepPlacedAtRest();
    bool anyAwake() const;
    btTransform bodyFrame(const Transform& transform) const;

    btEmptyShape m_emptyShape; // the shape of a body without solid colliders
    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;
    std::vector<std::unique_ptr<BodyEntry>> m_bodies;
    std::vector<std::unique_ptr<JointEntry>> m_joints;
    // Entries whose transform moved or layer changed since the last look, in that order.
    std::vector<ColliderEntry*> m_movedColliders;
    std::vector<BodyEntry*> m_movedBodies;
    // Structure waiting for the next look: an object shown or hidden enables or disables its
    // colliders and body one by one, and each would otherwise rebuild the body and re-add it.
    std::vector<ColliderEntry*> m_unplaced;
    std::vector<BodyEntry*> m_reshaped;
    // Bodies that left since the last look, still in Bullet's world, for a show to take back.
    struct ParkedBody {
        Ref<Rigidbody> owner;
        std::unique_ptr<BodyEntry> body;
    };
    std::vector<ParkedBody> m_parked;
    std::vector<std::pair<btCollisionObject*, Wakefulness*>> m_wakeful;
    std::unordered_map<const Mesh*, std::weak_ptr<MeshShapes>> m_meshes;
    std::unordered_map<PairKey, Pair, PairKeyHash> m_pairs;
    std::vector<ContactEvent> m_events;
    std::vector<ContactEvent> m_delivering; // the events whose handlers are running
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::uint64_t m_nextSerial = 1;
    unsigned long m_stepCount = 0;
    bool m_placedAtRest = false;  // some body placed at rest by the last load is not asleep yet
    unsigned long m_loadStep = 0; // the step count at the last load
    std::vector<std::pair<const btDbvtNode*, btScalar>> m_rayStack;
    bool m_jointsPending = false;
    bool m_bodiesUnsorted = false;

    std::shared_ptr<MeshShapes> meshShapes(const std::shared_ptr<Mesh>& mesh);
};

WorldImpl& worldOf(const Component& component);
// The dispatcher's narrowphase of one broadphase pair (PhysicsContacts.cpp).
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

} // namespace physics
} // namespace engine

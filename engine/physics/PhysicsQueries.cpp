// Scene queries. Rays walk Bullet's broadphase trees themselves, so that a near hit cuts
// the rest of the walk short, and meet boxes, spheres and capsules with exact tests of our
// own; meshes and the swept shapes go through Bullet.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace physics {

namespace {

// Beyond this a ray or sweep asked to go on for ever stops.
constexpr btScalar kFar = 1.0e5f;

// Ray segment o + t d, t in [0, 1], against shapes centred on the origin. Each is false
// when the segment starts inside the shape.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
    // The segment is inside the box while it lies between both faces on each axis, so it enters at
    // the latest near crossing and leaves at the earliest far one. With half 1, o = -5 and d = 10
    // on one axis, that axis is crossed at 0.4 and 0.6.
    btScalar enter = -SIMD_INFINITY, leave = SIMD_INFINITY;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these faces has no crossing to divide out. It misses if it runs
        // outside them; otherwise this axis sets no bound.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar inverse = 1 / d[i];
        btScalar near = (-half[i] - o[i]) * inverse, far = (half[i] - o[i]) * inverse;
        // A segment moving up the axis meets the negative face first, whose normal is -1.
        // Crossings that come out swapped mean it moves down the axis and meets the positive face.
        btScalar s = -1;
        if (near > far) {
            std::swap(near, far);
            s = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = s;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    // A negative enter means a start inside the box or a box behind the segment, and one above 1
    // lies past its end. The axis stays -1 when d is almost zero on all three axes. A start
    // exactly on a face, heading in, gives 0 and counts as a hit.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = side;
    return true;
}

// Puts o + t d at distance radius from the centre, which gives a t t + 2 b t + c = 0, and takes
// the smaller root. With o = (-5, 0, 0), d = (10, 0, 0) and radius 1, a is 100, b is -50 and c is
// 24, so t = (50 - 10) / 100 = 0.4.
bool raySphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar& t) {
    btScalar a = d.length2(), b = o.dot(d), c = o.length2() - radius * radius;
    // c is zero or less for a start in or on the sphere. A zero d would make the division below
    // meaningless.
    if (c <= 0 || a <= 0) return false;
    btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return false;
    t = (-b - std::sqrt(discriminant)) / a;
    // t has been written even when it falls outside the segment, so callers may use it only after
    // true.
    return t >= 0 && t <= 1;
}

// Takes the earliest hit among the cylinder side and the two end spheres. The shape is the set of
// points within radius of a core segment of halfHeight either way along axis.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar halfHeight, btScalar radius,
                btScalar& t, btVector3& normal) {
    btVector3 along(0, 0, 0);
    along[axis] = 1;
    // The core point nearest to the start; a start within radius of it is inside the capsule. This
    // must be ruled out first, because the tests below would otherwise report inner surfaces.
    btScalar onAxis = btClamped(o[axis], -halfHeight, halfHeight);
    if ((o - along * onAxis).length2() <= radius * radius) return false;
    bool found = false;
    // Any value above 1 serves as "no hit yet", since hits lie in [0, 1].
    btScalar best = 2;
    // The side: the infinite cylinder, kept between the caps' centres.
    btVector3 op = o - along * o[axis], dp = d - along * d[axis];
    btScalar a = dp.length2();
    // A segment parallel to the axis cannot cross the side, and its a would be zero in the
    // division; the caps still get their test.
    if (a > 1e-12f) {
        btScalar b = op.dot(dp), c = op.length2() - radius * radius;
        btScalar discriminant = b * b - a * c;
        if (discriminant >= 0) {
            btScalar s = (-b - std::sqrt(discriminant)) / a;
            btScalar height = o[axis] + d[axis] * s;
            // A crossing above or below the core segment belongs to no side surface. There the
            // capsule can still be met through a cap.
            if (s >= 0 && s <= 1 && std::abs(height) <= halfHeight) {
                best = s;
                normal = (op + dp * s) / radius;
                found = true;
            }
        }
    }
    // Whole spheres can stand in for the half caps: the half buried in the cylinder is reached
    // only after the side or the other cap, so a smaller s already wins. With halfHeight 0 both
    // spheres coincide and the strict comparison keeps the first.
    for (btScalar end : {-halfHeight, halfHeight}) {
        btScalar s;
        btVector3 relative = o - along * end;
        if (raySphere(relative, d, radius, s) && s < best) {
            best = s;
            normal = (relative + d * s) / radius;
            found = true;
        }
    }
    t = best;
    return found;
}

RaycastHit makeHit(const ColliderEntry& entry, const btVector3& point, const btVector3& normal,
                   btScalar distance) {
    RaycastHit hit;
    hit.collider = entry.collider;
    hit.rigidbody = entry.body ? entry.body->rigidbody : nullptr;
    // Reports the rigidbody's transform when there is one, so a hit on a child collider names the
    // moving object rather than the child.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &entry.collider->transform();
    hit.point = toVector3(point);
    hit.normal = toVector3(normal);
    hit.distance = float(distance);
    return hit;
}

bool passes(const ColliderEntry& entry, std::uint32_t mask, bool triggers) {
    if (entry.trigger && !triggers) return false;
    // The mask has one bit per layer; & 31 keeps the shift within its 32 bits. Layer 3 passes a
    // mask of 8.
    return (mask >> (entry.layer & 31)) & 1u;
}

// The collider entries a broadphase proxy stands for: a body's solid shapes, or one collider.
template <class F> void forEachEntry(const WorldImpl& world, const btCollisionObject* object, F&& f) {
    // A body's user pointer leads to its entry, whose children share one proxy. Callers must
    // filter the children one by one, as their layers can differ.
    if (object->getUserIndex() == kBodyObject) {
        for (ColliderEntry* child : static_cast<const BodyEntry*>(object->getUserPointer())->children)
            f(*child);
    } else if (ColliderEntry* entry = world.colliderOf(object, -1)) {
        f(*entry);
    }
}

// Where the segment from + t delta (inverse holds 1 / delta) enters a node's box, or a
// value past limit when it misses the box within [0, limit].
btScalar entryOf(const btDbvtNode* node, const btVector3& from, const btVector3& inverse, btScalar limit) {
    // Starting at 0 rather than minus infinity gives 0 for a start inside the box, so results are
    // never negative. A limit below 0 therefore rejects every box.
    btScalar enter = 0, leave = limit;
    for (int i = 0; i < 3; ++i) {
        btScalar a = (node->volume.Mins()[i] - from[i]) * inverse[i];
        btScalar b = (node->volume.Maxs()[i] - from[i]) * inverse[i];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave ? enter : SIMD_INFINITY;
}

// Walks a broadphase tree along a ray segment from + t delta, t in [0, limit], nearer
// boxes first, where visit(proxy, limit) may shorten limit as nearer hits turn up.
template <class Visit>
void walkRay(const btDbvt& tree, const btVector3& from, const btVector3& delta, btScalar& limit,
             std::vector<std::pair<const btDbvtNode*, btScalar>>& stack, Visit&& visit) {
    if (!tree.m_root) return;
    btVector3 inverse;
    for (int i = 0; i < 3; ++i)
        inverse[i] = delta[i] == 0 ? BT_LARGE_FLOAT : 1 / delta[i];
    stack.clear();
    if (btScalar enter = entryOf(tree.m_root, from, inverse, limit); enter <= limit)
        stack.emplace_back(tree.m_root, enter);
    while (!stack.empty()) {
        auto [node, enter] = stack.back();
        stack.pop_back();
        // The limit may have shrunk since this node was pushed, so it is checked again. This is
        // where an early hit discards the waiting boxes.
        if (enter > limit) continue;
        if (node->isleaf()) {
            visit(static_cast<const btBroadphaseProxy*>(node->data), limit);
            continue;
        }
        btScalar a = entryOf(node->childs[0], from, inverse, limit);
        btScalar b = entryOf(node->childs[1], from, inverse, limit);
        const btDbvtNode* near = node->childs[0];
        const btDbvtNode* far = node->childs[1];
        if (b < a) {
            std::swap(a, b);
            std::swap(near, far);
        }
        // The farther child goes in first so that the nearer one is popped next. Its hits can then
        // shorten the limit before the farther one is opened.
        if (b <= limit) stack.emplace_back(far, b);
        if (a <= limit) stack.emplace_back(near, a);
    }
}

// A hit in progress, as a fraction of the segment rather than a distance. The null entry marks no
// hit, and the entry is borrowed from the world.
struct Found {
    const ColliderEntry* entry = nullptr;
    btScalar fraction = 2;
    btVector3 normal{0, 0, 0};
};

// Keeps the nearest accepted hit of a sweep and the collider it belongs to. Filtering happens
// twice: by proxy before the costly test, then by child once the shape that was met is known.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const WorldImpl& world, const btVector3& from, const btVector3& to, std::uint32_t mask,
                  bool triggers)
        : ClosestConvexResultCallback(from, to), m_world(world), m_mask(mask), m_triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body's children may differ in layer, so the body as a whole cannot be refused here;
        // addSingleResult decides for the child.
        if (object->getUserIndex() == kBodyObject) return true;
        const ColliderEntry* found = m_world.colliderOf(object, -1);
        return found && passes(*found, m_mask, m_triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A shape the sweep starts in is not met.
        if (result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        // For a compound, Bullet passes the child's index in m_triangleIndex. Without that
        // information -1 asks for the object's own collider.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* found = m_world.colliderOf(result.m_hitCollisionObject, child);
        if (!found || !passes(*found, m_mask, m_triggers)) return m_closestHitFraction;
        // Set together with the base class's fraction, point and normal, so that entry names the
        // collider those values describe.
        entry = found;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const WorldImpl& m_world;
    std::uint32_t m_mask;
    bool m_triggers;
    const ColliderEntry* entry = nullptr;
};

// Gathers the colliders touching a query object, listing each once however many contact points it
// yields.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const WorldImpl& world, const btCollisionObject& query, std::uint32_t mask, bool triggers)
        : m_world(world), m_query(query), m_mask(mask), m_triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kBodyObject) return true;
        const ColliderEntry* found = m_world.colliderOf(object, -1);
        return found && passes(*found, m_mask, m_triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int,
                             int index0, const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        // Bullet may pass the pair in either order, so the query object is told apart by its
        // address, and the index is taken from the other side.
        bool queryFirst = wrapper0->getCollisionObject() == &m_query;
        const btCollisionObject* other =
            queryFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
        // The contact point's own index is preferred when it is set; the callback's index is the
        // fallback.
        int child = queryFirst ? (point.m_index1 >= 0 ? point.m_index1 : index1)
                               : (point.m_index0 >= 0 ? point.m_index0 : index0);
        ColliderEntry* entry = m_world.colliderOf(other, child);
        if (entry && passes(*entry, m_mask, m_triggers) &&
            std::find(colliders.begin(), colliders.end(), entry->collider) == colliders.end()) {
            colliders.push_back(entry->collider);
        }
        return 0;
    }

    const WorldImpl& m_world;
    const btCollisionObject& m_query;
    std::uint32_t m_mask;
    bool m_triggers;
    std::vector<Collider*> colliders;
};

} // namespace

// Tests one collider and gives the fraction along from-to and a world-space normal. Both outputs
// count only when it returns true.
bool WorldImpl::raycastCollider(const ColliderEntry& entry, const btVector3& from, const btVector3& to,
                                btScalar& fraction, btVector3& normal) const {
    if (!entry.shape) return false;
    btTransform pose = worldPose(entry);
    btVector3 o = pose.invXform(from);
    // A direction is turned but not shifted, and for a rotation the transpose is the inverse. The
    // pose does not stretch lengths, so a fraction found in local space holds for the world
    // segment too.
    btVector3 d = pose.getBasis().transpose() * (to - from);
    btVector3 local;
    const ShapeSize& size = entry.size;
    switch (size.kind) {
    case ShapeKind::Box:
        if (!rayBox(o, d, size.halfExtents, fraction, local)) return false;
        break;
    case ShapeKind::Sphere:
        if (!raySphere(o, d, size.radius, fraction)) return false;
        // The hit point relative to the centre, divided by the radius, is already a unit normal.
        local = (o + d * fraction) / size.radius;
        break;
    case ShapeKind::Capsule:
        if (!rayCapsule(o, d, size.axis, size.halfHeight, size.radius, fraction, local)) return false;
        break;
    case ShapeKind::Convex:
    case ShapeKind::Mesh: {
        btCollisionObject* object =
            entry.child >= 0 ? static_cast<btCollisionObject*>(entry.body->body.get()) : entry.object.get();
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        // Triangles seen from behind are skipped, so a ray can leave a mesh that it starts in.
        result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), object,
                                        entry.shape.get(), pose, result);
        // A hull the ray starts in reports itself at once: that is no hit.
        if (!result.hasHit() || result.m_closestHitFraction <= 1e-6f) return false;
        fraction = result.m_closestHitFraction;
        // This normal is in world space already, hence the return before the rotation below.
        normal = result.m_hitNormalWorld.normalized();
        return true;
    }
    }
    normal = pose.getBasis() * local;
    return true;
}

// Serves three kinds of ray. With all, it appends every hit, nearest first; with hit, it finds the
// nearest; with neither, it stops at the first one found. The direction must have unit length, or
// fraction times length would not be a distance.
bool WorldImpl::raycast(const btVector3& from, const btVector3& direction, btScalar maxDistance,
                        std::uint32_t mask, QueryTriggerInteraction triggers, RaycastHit* hit,
                        std::vector<RaycastHit>* all) {
    prepareQueries();
    btScalar length = std::min(maxDistance, kFar);
    // Written as a negation so that a length that is not a number fails too.
    if (!(length > 0)) return false;
    btVector3 to = from + direction * length;
    bool triggersToo = hitsTriggers(triggers);
    Found best;
    std::vector<Found> found;
    // Shared by the walks of both trees, so a hit in the first also shortens the second. In the
    // all case it stays 1.
    btScalar limit = 1;
    auto visit = [&](const btBroadphaseProxy* proxy, btScalar& reach) {
        forEachEntry(*this, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                     [&](const ColliderEntry& entry) {
                         btScalar fraction;
                         btVector3 normal;
                         if (!passes(entry, mask, triggersToo) ||
                             !raycastCollider(entry, from, to, fraction, normal) || fraction > reach)
                             return;
                         if (all) {
                             found.push_back({&entry, fraction, normal});
                         } else {
                             best = {&entry, fraction, normal};
                             // Only nearer hits matter now; a yes-or-no ray needs no other.
                             reach = hit ? fraction : -1;
                         }
                     });
    };
    // m_rayStack is a member of the world, so two raycasts on one world must not overlap in time.
    for (const btDbvt& tree : broadphase.m_sets)
        walkRay(tree, from, to - from, limit, m_rayStack, visit);
    if (all) {
        std::sort(found.begin(), found.end(),
                  [](const Found& x, const Found& y) { return x.fraction < y.fraction; });
        for (const Found& f : found)
            all->push_back(makeHit(*f.entry, from.lerp(to, f.fraction), f.normal, f.fraction * length));
        return !found.empty();
    }
    if (!best.entry) return false;
    if (hit) *hit = makeHit(*best.entry, from.lerp(to, best.fraction), best.normal, best.fraction * length);
    return true;
}

// Sweeps the shape without turning it and reports the nearest collider met. As in raycast,
// direction must be a unit vector; hit is left untouched on a miss.
bool WorldImpl::shapeCast(const btConvexShape& shape, const btTransform& from, const btVector3& direction,
                          btScalar maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers,
                          RaycastHit& hit) {
    prepareQueries();
    btScalar length = std::min(maxDistance, kFar);
    if (!(length > 0)) return false;
    btTransform to(from.getRotation(), from.getOrigin() + direction * length);
    SweepCallback callback(*this, from.getOrigin(), to.getOrigin(), mask, hitsTriggers(triggers));
    world.convexSweepTest(&shape, from, to, callback);
    if (!callback.entry) return false;
    hit = makeHit(*callback.entry, callback.m_hitPointWorld, callback.m_hitNormalWorld.normalized(),
                  callback.m_closestHitFraction * length);
    return true;
}

std::vector<Collider*> WorldImpl::overlap(btCollisionShape& shape, const btTransform& pose,
                                          std::uint32_t mask, QueryTriggerInteraction triggers) {
    prepareQueries();
    // A temporary object that is not added to the world. It must outlive the callback, which
    // compares addresses with it.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCallback callback(*this, query, mask, hitsTriggers(triggers));
    world.contactTest(&query, callback);
    return std::move(callback.colliders);
}

} // namespace physics

// The facade --------------------------------------------------------------------------------

namespace {

// Looked up on each call, so queries follow whichever runtime is current.
physics::WorldImpl& current() {
    return Runtime::current().system<PhysicsWorld>().impl();
}

// A unit direction from a query's direction, or false for a zero or broken one.
bool unitDirection(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& unit) {
    // An infinite maxDistance is let through, as the world cuts it to kFar; a negative one or one
    // that is not a number is refused.
    if (!math::isFinite(origin) || !math::isFinite(direction) || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    float length = glm::length(direction);
    if (!(length > 1e-12f)) return false;
    unit = physics::toBt(direction / length);
    return true;
}

} // namespace

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, Triggers triggers) {
    btVector3 unit;
    if (!unitDirection(origin, direction, maxDistance, unit)) return false;
    return current().raycast(physics::toBt(origin), unit, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, Triggers triggers) {
    btVector3 unit;
    if (!unitDirection(origin, direction, maxDistance, unit)) return false;
    return current().raycast(physics::toBt(origin), unit, maxDistance, layerMask, triggers, nullptr, nullptr);
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask, Triggers triggers) {
    std::vector<RaycastHit> hits;
    btVector3 unit;
    if (unitDirection(origin, direction, maxDistance, unit)) {
        current().raycast(physics::toBt(origin), unit, maxDistance, layerMask, triggers, nullptr, &hits);
    }
    return hits;
}

bool Physics::linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t layerMask,
                       Triggers triggers) {
    // The difference serves as both direction and length. Equal points give a zero direction and
    // so no hit, and a line longer than kFar is tested only that far.
    return raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask, Triggers triggers) {
    return raycast(start, end - start, glm::length(end - start), layerMask, triggers);
}

bool Physics::sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, Triggers triggers) {
    btVector3 unit;
    if (!unitDirection(origin, direction, maxDistance, unit) || !(radius > 0) || !std::isfinite(radius))
        return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), physics::toBt(origin));
    return current().shapeCast(sphere, from, unit, maxDistance, layerMask, triggers, hit);
}

bool Physics::capsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          std::uint32_t layerMask, Triggers triggers) {
    btVector3 unit;
    // unitDirection covers point1 but not point2, hence the extra check.
    if (!unitDirection(point1, direction, maxDistance, unit) || !math::isFinite(point2) || !(radius > 0) ||
        !std::isfinite(radius)) {
        return false;
    }
    btVector3 a = physics::toBt(point1), b = physics::toBt(point2);
    btVector3 axis = b - a;
    btScalar length = axis.length();
    // Bullet's capsule stands along y, so it is turned onto the line between the points. When they
    // almost coincide there is no direction to divide out, and the capsule is as good as a sphere.
    btQuaternion rotation =
        length > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), axis / length) : btQuaternion::getIdentity();
    // The height runs between the cap centres. Points 3 apart with radius 1 make a capsule 5 long
    // overall, centred halfway between them.
    btCapsuleShape capsule(radius, length);
    return current().shapeCast(capsule, btTransform(rotation, (a + b) * 0.5f), unit, maxDistance, layerMask,
                               triggers, hit);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              Triggers triggers) {
    if (!math::isFinite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    return current().overlap(sphere, btTransform(btQuaternion::getIdentity(), physics::toBt(center)),
                             layerMask, triggers);
}

std::vector<Collider*> Physics::overlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::uint32_t layerMask,
                                           Triggers triggers) {
    if (!math::isFinite(center) || !math::isFinite(halfExtents) || !math::isFinite(orientation)) return {};
    // Negative extents count by their magnitude; a zero one gives an empty result.
    Vector3 half = glm::abs(halfExtents);
    if (half.x <= 0 || half.y <= 0 || half.z <= 0) return {};
    btBoxShape box(physics::toBt(half));
    // The margin lies inside the box's size, so it must stay below the thinnest half extent. A
    // half of 0.05 gets 0.025, while a half of 1 gets 0.04.
    box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return current().overlap(box, btTransform(physics::toBt(orientation), physics::toBt(center)), layerMask,
                             triggers);
}

Vector3 Physics::gravity() {
    return physics::toVector3(current().world.getGravity());
}

void Physics::setGravity(const Vector3& gravity) {
    // A non-finite gravity is ignored and the previous one stays in force.
    if (!math::isFinite(gravity)) return;
    current().setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return current().queriesHitTriggers;
}
void Physics::setQueriesHitTriggers(bool hit) {
    current().queriesHitTriggers = hit;
}

} // namespace engine

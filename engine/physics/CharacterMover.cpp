// The character controller's move: sweeps of its capsule, grown by the skin width, in
// three passes, as a walker moves. Up (the rising part of the motion and the step
// offset, as far as the space above allows), across (sliding along what it meets, climbing
// only walkable slopes, giving back lift to pass under overhangs), then down (undoing what
// is left of the step and the falling part). Coming down onto walkable ground stops the
// move, so standing on a gentle slope under a downward push never creeps downhill.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleBoxCast.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

const btVector3 kUp(0, 1, 0);
// The probe that tells a step's edge from a steep slope looks this far past the contact.
constexpr btScalar kProbeReach = 0.01f;
constexpr btScalar kProbeHeight = 0.05f;

bool blocks(const WorldImpl& world, const ColliderEntry& self, const btCollisionObject* object) {
    if (object == self.object.get()) return false;
    if (object->getUserIndex() == kColliderObject &&
        static_cast<const ColliderEntry*>(object->getUserPointer())->trigger) {
        return false;
    }
    return world.layersCollide(self.layer, world.layerOf(object));
}

struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback {
    ControllerSweep(const WorldImpl& world, const ColliderEntry& self, const btVector3& from,
                    const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_world(world), m_self(self),
          m_direction((to - from).normalized()) {}

    // A candidate whose cast is sure to come to nothing the sweep keeps is not cast: the
    // floors and walls the capsule slides along, and what lies past the nearest hit so far.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!blocks(m_world, m_self, object)) return false;
        bool idle = castIdle(*object);
        SkippedCasts* check = m_world.skippedCasts;
        if (!check) return !idle;
        ++(idle ? check->skipped : check->cast);
        m_checked = idle ? object : nullptr;
        return true;
    }

    bool castIdle(const btCollisionObject& object) const {
        const btCollisionShape* shape = object.getCollisionShape();
        return shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
               capsuleCastIdle(static_cast<const btCapsuleShape&>(*m_self.sweepShape), m_convexFromWorld,
                               m_convexToWorld, m_closestHitFraction, static_cast<const btBoxShape&>(*shape),
                               object.getWorldTransform());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // What the motion only grazes or leaves does not stop it.
        if (normal.dot(m_direction) > -1e-4f || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* found = m_world.colliderOf(result.m_hitCollisionObject, child);
        if (!found) return m_closestHitFraction;
        if (result.m_hitCollisionObject == m_checked) ++m_world.skippedCasts->kept;
        entry = found;
        m_closestHitFraction = result.m_hitFraction;
        m_hitCollisionObject = result.m_hitCollisionObject;
        m_hitNormalWorld = normal.normalized();
        m_hitPointWorld = result.m_hitPointLocal;
        return result.m_hitFraction;
    }

    const WorldImpl& m_world;
    const ColliderEntry& m_self;
    btVector3 m_direction;
    mutable const btCollisionObject* m_checked = nullptr; // cast only for the check of skipped casts
    ColliderEntry* entry = nullptr;
};

// The deepest overlap of the capsule with anything solid, as a push out of it.
struct Penetration : btCollisionWorld::ContactResultCallback {
    Penetration(const WorldImpl& world, const ColliderEntry& self, const btCollisionObject& query,
                btScalar minUp)
        : m_world(world), m_self(self), m_query(query), m_minUp(minUp) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(m_world, m_self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btVector3 out =
            wrapper0->getCollisionObject() == &m_query ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        btScalar penetration = -point.getDistance();
        if (out.dot(kUp) >= m_minUp && penetration > depth) {
            depth = penetration;
            push = out;
        }
        return 0;
    }

    const WorldImpl& m_world;
    const ColliderEntry& m_self;
    const btCollisionObject& m_query;
    btScalar m_minUp;
    btScalar depth = 0;
    btVector3 push{0, 0, 0};
};

struct Touch {
    SweepHit hit;
    btVector3 direction;
    btScalar length;
};

struct Attempt {
    btVector3 position;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;
    btScalar lift = 0;         // how much of the step offset the capsule still holds
    bool climbedSteep = false; // the step offset carried it up onto a slope too steep to stand on
};

class Mover {
public:
    Mover(WorldImpl& world, const ColliderEntry& self, btScalar slopeLimit)
        : m_world(world), m_self(self),
          m_minUp(std::cos(btClamped<btScalar>(slopeLimit, 0, 180) * SIMD_RADS_PER_DEG)) {
        auto& capsule = static_cast<const btCapsuleShape&>(*self.sweepShape);
        m_footDepth = capsule.getHalfHeight() + capsule.getRadius();
    }

    void depenetrate(btVector3& position) const {
        btCollisionObject query;
        query.setCollisionShape(m_self.sweepShape.get());
        for (int i = 0; i < 4; ++i) {
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
            // The last push only lifts off the floor: caught between floor and ceiling, the
            // capsule stands on the floor.
            Penetration penetration(m_world, m_self, query, i == 3 ? m_minUp : -2);
            m_world.world.contactTest(&query, penetration);
            if (penetration.depth <= kContactOffset * 0.5f) return;
            position += penetration.push * (penetration.depth + kContactOffset);
        }
    }

    Attempt attempt(const btVector3& start, const btVector3& motion, btScalar step) const {
        Attempt a{start};
        btScalar rise = std::max<btScalar>(0, motion.y());
        btScalar fall = std::max<btScalar>(0, -motion.y());
        if (btScalar up = rise + step; up > 0) {
            SweepHit hit = sweep(a.position, kUp * up);
            btScalar moved = hit.hit ? reach(hit, kUp, up) : up;
            a.position += kUp * moved;
            if (hit.hit && moved < rise) {
                a.flags |= CollisionFlags::Above;
                a.touches.push_back({hit, kUp, moved});
            }
            a.lift = btClamped(moved - rise, btScalar(0), step);
        }
        slide(a, btVector3(motion.x(), 0, motion.z()));
        if (btScalar down = a.lift + fall; down > 0) {
            btVector3 remaining = -kUp * down;
            bool steep = false;
            for (int i = 0; i < 3 && remaining.length2() > 1e-12f; ++i) {
                SweepHit hit = sweep(a.position, remaining);
                advance(a, hit, remaining);
                if (!hit.hit) break;
                a.flags |= hit.normal.y() > 1e-3f ? CollisionFlags::Below : CollisionFlags::Sides;
                // Landing higher than the step offset reaches is no step: an edge caught by
                // the round bottom of the raised capsule.
                bool tooHigh =
                    a.lift > 0 && hit.point.y() > start.y() - m_footDepth + step + 2 * kContactOffset;
                steep = tooHigh || !walkableSurface(hit, a.position);
                if (!steep) break;
                // A steep slope takes the rest of the fall along itself.
                remaining *= 1 - hit.fraction;
                remaining -= hit.normal * remaining.dot(hit.normal);
            }
            a.climbedSteep = a.lift > 0 && steep && a.position.y() > start.y() + kContactOffset;
        }
        return a;
    }

private:
    SweepHit sweep(const btVector3& from, const btVector3& motion) const {
        SweepHit result;
        if (motion.length2() < 1e-14f) return result;
        btVector3 to = from + motion;
        ControllerSweep callback(m_world, m_self, from, to);
        m_world.world.convexSweepTest(m_self.sweepShape.get(), btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), callback);
        if (!callback.entry) return result;
        result.hit = true;
        result.fraction = callback.m_closestHitFraction;
        result.normal = callback.m_hitNormalWorld;
        result.point = callback.m_hitPointWorld;
        result.entry = callback.entry;
        return result;
    }

    // Goes along motion as far as its sweep's hit lets it, and keeps what it touched.
    static void advance(Attempt& a, const SweepHit& hit, const btVector3& motion) {
        if (!hit.hit) {
            a.position += motion;
            return;
        }
        btVector3 direction = motion.normalized();
        a.position += direction * reach(hit, direction, motion.length());
        a.touches.push_back({hit, direction, motion.length() * hit.fraction});
    }

    // An overhang the top of the raised capsule would meet, such as a lintel above a
    // doorway, is passed under by lowering the capsule until its top clears the contact.
    // False when the lift held is not enough: the overhang is a wall.
    bool lowerUnder(Attempt& a, const SweepHit& hit) const {
        if (a.lift <= 0 || hit.normal.y() >= -1e-3f) return false;
        btScalar top = a.position.y() + m_footDepth;
        btScalar wanted = std::max<btScalar>(top - hit.point.y(), 0) + kContactOffset;
        if (wanted > a.lift) return false;
        SweepHit below = sweep(a.position, -kUp * wanted);
        if (below.hit) return false;
        a.position -= kUp * wanted;
        a.lift -= wanted;
        return true;
    }

    bool walkable(const btVector3& normal) const { return normal.dot(kUp) >= m_minUp - 1e-5f; }

    // How far along direction the capsule may go towards a hit and still keep the contact
    // offset from it, measured along the motion so that stopping on a slope adds no sideways drift.
    static btScalar reach(const SweepHit& hit, const btVector3& direction, btScalar length) {
        btScalar approach = std::max<btScalar>(-hit.normal.dot(direction), 0.2f);
        return std::max<btScalar>(0, hit.fraction * length - kContactOffset / approach);
    }

    // A walkable face, met flat: the capsule may slide up along it. The face under the
    // contact point says whether the contact is with a face or with an edge.
    bool climbable(const SweepHit& hit) const {
        if (!walkable(hit.normal)) return false;
        btVector3 origin = hit.point + hit.normal * kProbeHeight;
        btScalar fraction;
        btVector3 face;
        if (!m_world.raycastCollider(*hit.entry, origin, origin - hit.normal * (2 * kProbeHeight), fraction,
                                     face))
            return true;
        return face.dot(hit.normal) > 0.99f;
    }

    // Whether the surface under a contact can be stood on. A capsule resting on the edge of
    // a step touches it at a slant; the face past the edge tells the step from a slope.
    bool walkableSurface(const SweepHit& hit, const btVector3& position) const {
        if (walkable(hit.normal)) return true;
        btVector3 out = hit.point - position;
        out.setY(0);
        if (out.length2() < 1e-10f) return false;
        btVector3 origin = hit.point + out.normalized() * kProbeReach + kUp * kProbeHeight;
        btScalar fraction;
        btVector3 normal;
        if (!m_world.raycastCollider(*hit.entry, origin, origin - kUp * (2 * kProbeHeight), fraction, normal))
            return false;
        return walkable(normal);
    }

    void slide(Attempt& a, btVector3 motion) const {
        const btVector3 wanted = motion;
        for (int i = 0; i < 4 && motion.length2() > 1e-12f; ++i) {
            SweepHit hit = sweep(a.position, motion);
            // Lowered before it gets there, it keeps the whole motion.
            if (hit.hit && lowerUnder(a, hit)) continue;
            advance(a, hit, motion);
            if (!hit.hit) return;
            a.flags |= CollisionFlags::Sides;
            btVector3 rest = motion * (1 - hit.fraction);
            btVector3 normal = hit.normal;
            if (!climbable(hit)) {
                // A wall, or an edge: met only in the horizontal. Edges are climbed by the
                // step offset alone, so a round bottom does not ride up higher ledges.
                normal.setY(0);
                if (normal.length2() < 1e-8f) return;
                normal.normalize();
            }
            motion = rest - normal * rest.dot(normal);
            if (motion.dot(wanted) <= 0) return;
        }
    }

    WorldImpl& m_world;
    const ColliderEntry& m_self;
    btScalar m_minUp;     // the cosine of the slope limit
    btScalar m_footDepth; // from the capsule's centre down to its skin
};

} // namespace

CollisionFlags WorldImpl::moveController(CharacterController& controller, const Vector3& motion) {
    ColliderEntry* self = controller.m_entry;
    if (self && self->unplaced) settleStructure();
    if (!self || !self->object || !self->sweepShape) return CollisionFlags::None;
    if (!withinRange(motion)) {
        Log::error(fmt::format("CharacterController on '{}': move({}, {}, {}) is not finite or too long; it "
                               "stays put",
                               controller.gameObject().name(), motion.x, motion.y, motion.z));
        return CollisionFlags::None;
    }
    prepareQueries();
    if (!self->object) return CollisionFlags::None; // its transform went bad: inert until mended
    Transform& transform = controller.transform();
    Vector3 start = transform.position();
    Vector3 offset = transform.transformPoint(controller.m_center) - start;
    Mover mover(*this, *self, controller.m_slopeLimit);
    btVector3 from = toBt(start + offset);
    mover.depenetrate(from);
    bool across = motion.x != 0.0f || motion.z != 0.0f;
    btScalar step = controller.isGrounded() && across
                        ? std::clamp(controller.m_stepOffset, 0.0f, controller.m_height)
                        : 0.0f;
    Attempt result = mover.attempt(from, toBt(motion), step);
    if (result.climbedSteep) result = mover.attempt(from, toBt(motion), 0);

    Vector3 end = toVector3(result.position) - offset;
    if (!withinRange(end)) {
        Log::error(fmt::format("CharacterController on '{}': the move came out not finite or too far off; it "
                               "stays put",
                               controller.gameObject().name()));
        end = start;
        result.flags = CollisionFlags::None;
        result.touches.clear();
    }
    unsigned long before = transform.version();
    transform.setPosition(end);
    // Standing still, it neither wakes nor keeps its neighbours' pairs under test.
    if (transform.version() != before) placeOwnObject(*self);
    self->version = transform.version();
    controller.m_flags = result.flags;
    const Clock& clock = runtime.clock();
    float dt = clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
    controller.m_velocity = dt > 0 ? (end - start) / dt : Vector3(0.0f);

    // Contacts are reported before move returns, in the order the mover met them: up,
    // across, down. They are read out first, as a handler may take colliders out.
    std::vector<ControllerColliderHit> hits;
    for (const Touch& t : result.touches) {
        ControllerColliderHit& hit = hits.emplace_back();
        hit.controller = &controller;
        hit.collider = t.hit.entry->collider;
        hit.gameObject = &hit.collider->gameObject();
        hit.rigidbody = t.hit.entry->body ? t.hit.entry->body->rigidbody : nullptr;
        hit.transform = &hit.collider->transform();
        hit.point = toVector3(t.hit.point);
        hit.normal = toVector3(t.hit.normal);
        hit.moveDirection = toVector3(t.direction);
        hit.moveLength = float(t.length);
    }
    Ref<CharacterController> alive(&controller);
    for (const ControllerColliderHit& hit : hits) {
        const auto& components = controller.gameObject().components();
        for (std::size_t i = 0; i < components.size() && alive; ++i) {
            if (!components[i]->destroyed())
                guarded(components[i].get(), "onControllerColliderHit",
                        [&] { components[i]->onControllerColliderHit(hit); });
        }
    }
    return result.flags;
}

} // namespace engine::physics

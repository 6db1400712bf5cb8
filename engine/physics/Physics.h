#pragma once
// Scene queries and world settings, on the current runtime's physics world. Queries see
// every collider in the world, triggers included unless told otherwise, and never
// report a collider they start inside. A mask selects the layers of the colliders' objects.
// Distances are metres; a cast reaches at most 1e5 m. A query given a non-finite point, a
// zero direction, a negative distance or a radius that is not above 0 finds nothing.
#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t kDefaultLayers = LayerMask::kDefaultRaycastLayers;
    using Triggers = QueryTriggerInteraction;

    // The nearest hit along the ray; direction need not be unit length. False, and hit untouched,
    // when nothing is hit.
    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultLayers,
                        Triggers triggers = Triggers::UseGlobal);
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultLayers, Triggers triggers = Triggers::UseGlobal);
    // Every hit along the ray, nearest first; empty when nothing is hit.
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultLayers,
                                              Triggers triggers = Triggers::UseGlobal);
    // The nearest hit on the segment from start to end; nothing for a segment of length 0.
    static bool linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::uint32_t layerMask = kDefaultLayers, Triggers triggers = Triggers::UseGlobal);
    static bool linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask = kDefaultLayers,
                         Triggers triggers = Triggers::UseGlobal);
    // A sphere or a capsule (between the centres of its two end spheres) swept along direction.
    static bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultLayers,
                           Triggers triggers = Triggers::UseGlobal);
    static bool capsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                            std::uint32_t layerMask = kDefaultLayers,
                            Triggers triggers = Triggers::UseGlobal);
    // Colliders touching or inside the volume (half extents taken by magnitude), in no particular
    // order; empty for a volume of no size.
    static std::vector<Collider*> overlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = LayerMask::kEverything,
                                                Triggers triggers = Triggers::UseGlobal);
    static std::vector<Collider*> overlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             std::uint32_t layerMask = LayerMask::kEverything,
                                             Triggers triggers = Triggers::UseGlobal);

    // Metres per second squared, (0, -9.81, 0) by default; a value not finite is ignored.
    static Vector3 gravity();
    static void setGravity(const Vector3& gravity);
    // Whether queries with Triggers::UseGlobal hit triggers; true by default.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};

} // namespace engine

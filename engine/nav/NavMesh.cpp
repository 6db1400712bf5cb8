/*
 * Answers point and path queries against the current runtime's navigation mesh. Both queries reset
 * their output first, so a failed call leaves no stale result, then snap their points to the mesh
 * through NavWorld; a path is searched between the snapped points.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Farther than any house; keeps Detour's tile arithmetic in range.
constexpr float kFarthestSample = 10000.0f;

NavWorld* currentWorld() {
    return Runtime::current().system<NavigationSystem>().world();
}
} // namespace

bool NavMesh::samplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!math::isFinite(sourcePosition) || !(maxDistance >= 0.0f)) return false;
    NavWorld* world = currentWorld();
    if (!world) return false;
    float reach = std::min(maxDistance, kFarthestSample);
    float extents[3] = {reach, reach, reach};
    NavPoint point;
    if (!world->nearest(sourcePosition, extents, areaMask, point)) return false;
    float distance = math::distance(sourcePosition, point.position);
    // The search volume is a box, whose corners lie beyond maxDistance: with 1, a point 0.9 off in
    // both x and z is 1.27 away and refused.
    if (distance > maxDistance) return false;
    hit = NavMeshHit{point.position, distance, true};
    return true;
}

bool NavMesh::calculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    if (!math::isFinite(source) || !math::isFinite(target)) return false;
    NavWorld* world = currentWorld();
    NavPoint start, end;
    std::vector<dtPolyRef> polys;
    if (!world || !world->nearest(source, kNavQueryExtents, areaMask, start) ||
        !world->nearest(target, kNavQueryExtents, areaMask, end) ||
        !world->findPath(start, end, areaMask, polys)) {
        return false;
    }
    world->straightPath(start.position, end.position, polys, path.corners);
    // A search that cannot reach the target ends on another polygon.
    path.status = polys.back() == end.poly ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

} // namespace engine

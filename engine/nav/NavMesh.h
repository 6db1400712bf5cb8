#pragma once
// Queries on the current runtime's navigation mesh. The mesh is baked when the scene has
// loaded, or on first use in a world built in code; with no mesh every query finds nothing.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    // From the start to the end of the path, both on the mesh.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavMesh {
public:
    // Area masks have one bit per area; this one lets every area through.
    static constexpr int AllAreas = -1;

    // The mesh point nearest to sourcePosition, no farther than maxDistance, on an area of
    // the mask. False (and hit.hit false) when there is none.
    static bool samplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // A path between the mesh points under source and target. True when a path was
    // found: complete, or partial up to the reachable point nearest the target.
    static bool calculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
};

} // namespace engine

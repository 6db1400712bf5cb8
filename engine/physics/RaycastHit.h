#pragma once
// Where a query met a collider.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's attached body, or null
    Transform* transform = nullptr; // the body's transform, or the collider's without a body
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f; // from the query's origin
};

} // namespace engine

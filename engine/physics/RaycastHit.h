#pragma once
// Where a query met a collider.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;   // null in a record of no hit
    Rigidbody* rigidbody = nullptr; // the collider's attached body, or null
    Transform* transform = nullptr; // the body's transform, or the collider's without a body
    Vector3 point{0.0f};            // world space, on the collider's surface
    Vector3 normal{0.0f};           // the surface's unit normal at point
    float distance = 0.0f;          // metres from the query's origin; for a cast, how far the shape went
};

} // namespace engine

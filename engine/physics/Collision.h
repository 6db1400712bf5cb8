#pragma once
// What a collision callback receives: the other side of the contact and its points.
// The pointers are valid during the callback.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};     // world space
    Vector3 normal{0.0f};    // unit; points away from the other collider, towards the receiver
    float separation = 0.0f; // metres between the surfaces; negative while they overlap
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its attached body, or null
    // The other body's object and transform, or the other collider's without a body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0.0f}; // the other's velocity minus the receiver's, before the step
};

} // namespace engine

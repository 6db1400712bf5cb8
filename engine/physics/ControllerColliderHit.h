#pragma once
// One surface a character controller touched during a move.
#include "engine/core/Math.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr; // the one that moved
    Collider* collider = nullptr;              // what it touched
    GameObject* gameObject = nullptr;          // the collider's object
    Rigidbody* rigidbody = nullptr;            // the collider's attached body, or null
    Transform* transform = nullptr;            // the collider's transform
    Vector3 point{0.0f};                       // world contact point
    Vector3 normal{0.0f};                      // the surface normal at the point
    Vector3 moveDirection{0.0f};               // the direction of the part of the move that touched
    float moveLength = 0.0f;                   // metres that part went before touching
};

} // namespace engine

#pragma once
// Pins its own rigid body by a spring to a point on a ray. The anchor stays once made.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

class ShootRigidbody : public engine::Behaviour {
public:
    engine::Ref<engine::SpringJoint> m_SpringJoint;
    engine::Ref<engine::Rigidbody> rb;

    void awake() override;

    void disparar(const engine::Vector3& origin, const engine::Vector3& direction, float distance);
    // The point distance along the ray from origin toward direction.
    static engine::Vector3 obtener_punto(const engine::Vector3& origin, const engine::Vector3& direction,
                                         float distance);
};

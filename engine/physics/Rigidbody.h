#pragma once
// A body the physics world moves. A dynamic body writes its object's transform after each
// step; a kinematic one follows its transform, and the world derives its velocity from
// the motion. Its colliders are those on its object and on children without a body of
// their own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace physics {
struct BodyEntry;
class WorldImpl;
} // namespace physics

enum class ForceMode {
    Force = 0,          // mass x distance / time², over the next step
    Impulse = 1,        // mass x distance / time, at once
    VelocityChange = 2, // distance / time, at once, whatever the mass
    Acceleration = 5,   // distance / time², over the next step, whatever the mass
};

// Axes the simulation may not move or turn the body along, in world space.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) & int(b));
}

// Continuous: the body is swept along its step's motion, so a fast small thing does not pass
// through a thin wall or floor between two steps.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
};

class Rigidbody : public Component {
public:
    // The setters of mass and drag refuse a value out of range with an error naming the body,
    // and keep the old one.
    // Kilograms, default 1; from 1e-7 up.
    float mass() const { return m_mass; }
    void setMass(float mass);
    // Linear and angular damping, per second, from 0 up (defaults 0 and 0.05): the velocity
    // shrinks by 1 / (1 + drag x dt) each step.
    float drag() const { return m_drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);
    // Default true: the world's gravity (Physics::gravity) pulls it.
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool useGravity);
    // Default false. A kinematic body follows its transform and takes no forces.
    bool isKinematic() const { return m_isKinematic; }
    void setKinematic(bool kinematic);
    // Default None.
    RigidbodyConstraints constraints() const { return m_constraints; }
    void setConstraints(RigidbodyConstraints constraints);
    // Default Discrete.
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionDetectionMode; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    // World space, metres per second; angular velocity in radians per second. Zero while out
    // of the world, where setting them does nothing; a value not finite is refused. Setting
    // one wakes a dynamic body.
    Vector3 velocity() const;
    void setVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& velocity);

    // Units by mode (see ForceMode); the part along frozen axes is dropped. Ignored by
    // kinematic bodies, out of the world and when not finite. Wakes the body.
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // A body at rest goes to sleep until something touches or moves it. False out of the world.
    bool isSleeping() const;
    // Stops a dynamic body and puts it to sleep; nothing for a kinematic one or out of the world.
    void sleep();
    // Nothing for a kinematic body or out of the world.
    void wakeUp();

    // Joins or leaves the world with its colliders.
    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<Rigidbody>& r);

private:
    friend class physics::WorldImpl;
    // Sets one of the body's settings and updates the body in the world.
    template <class V> void change(V& setting, V value) {
        setting = value;
        changed();
    }
    void changed();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionDetectionMode = CollisionDetectionMode::Discrete;
    physics::BodyEntry* m_entry = nullptr;
};

} // namespace engine

#pragma once
// An upright capsule moved by explicit displacements. move() slides along walls, climbs
// steps up to stepOffset and slopes up to slopeLimit, adds no gravity of its own and
// reports every surface it touches, before it returns, through onControllerColliderHit
// on the components of its object. Rigid bodies collide with it, rays and triggers see
// it, and a ray that starts inside it passes through.
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace engine {

enum class CollisionFlags : unsigned {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4, // also on a slope steeper than the limit
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(unsigned(a) | unsigned(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(unsigned(a) & unsigned(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}

class CharacterController : public Collider {
public:
    // Moves by motion (world units) now. The transform ends where the capsule stopped.
    CollisionFlags move(const Vector3& motion);
    CollisionFlags collisionFlags() const { return m_flags; }
    // The last move touched something below.
    bool isGrounded() const { return (m_flags & CollisionFlags::Below) != CollisionFlags::None; }
    // The displacement of the last move over its frame time.
    Vector3 velocity() const { return m_velocity; }

    // Changes apply at once; a capsule grown into geometry is pushed out on the next move.
    float height() const { return m_height; }
    void setHeight(float height);
    float radius() const { return m_radius; }
    void setRadius(float radius);
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    // Degrees: steeper surfaces are walls to walk against.
    float slopeLimit() const { return m_slopeLimit; }
    void setSlopeLimit(float degrees);
    float stepOffset() const { return m_stepOffset; }
    void setStepOffset(float offset);
    // The gap kept between the capsule and what it touches.
    float skinWidth() const { return m_skinWidth; }
    void setSkinWidth(float width);

    static void reflect(Reflector<CharacterController>& r);

protected:
    Shape shape() const override;

private:
    friend class physics::WorldImpl;
    float m_height = 2.0f;
    float m_radius = 0.5f;
    Vector3 m_center{0.0f};
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;
    CollisionFlags m_flags = CollisionFlags::None;
    Vector3 m_velocity{0.0f};
};

} // namespace engine

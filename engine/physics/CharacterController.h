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
    // Moves by motion (world metres) now. The transform ends where the capsule stopped. None,
    // and no move, while disabled or inert; a motion not finite or beyond 1e5 m along an
    // axis is refused with an error.
    CollisionFlags move(const Vector3& motion);
    // What the last move touched.
    CollisionFlags collisionFlags() const { return m_flags; }
    // The last move touched something below.
    bool isGrounded() const { return (m_flags & CollisionFlags::Below) != CollisionFlags::None; }
    // The displacement of the last move over its frame time (the fixed step inside one), metres
    // per second; zero when that time is 0.
    Vector3 velocity() const { return m_velocity; }

    // Changes apply at once; a capsule grown into geometry is pushed out on the next move.
    // Metres end to end, default 2; below the diameter it is a sphere; negative makes it inert.
    float height() const { return m_height; }
    void setHeight(float height);
    // Metres, default 0.5; zero or negative makes it inert.
    float radius() const { return m_radius; }
    void setRadius(float radius);
    // Metres, in the object's local space; default the origin.
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    // Degrees from level, default 45, read within [0, 180]: steeper surfaces are walls to walk
    // against; a slope exactly at the limit is climbed.
    float slopeLimit() const { return m_slopeLimit; }
    void setSlopeLimit(float degrees);
    // Metres, default 0.3: the highest step climbed while grounded and moving across; read
    // within [0, height].
    float stepOffset() const { return m_stepOffset; }
    void setStepOffset(float offset);
    // Metres, default 0.08: the gap kept between the capsule and what it touches; below 0 reads as 0.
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

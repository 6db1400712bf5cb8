#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Its height scales with the scale along its direction, its radius with the larger of
// the two other axes.
class CapsuleCollider : public Collider {
public:
    // Metres, local; default the origin.
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    // Metres, default 0.5; 0 makes it inert.
    float radius() const { return m_radius; }
    void setRadius(float radius);
    // Metres end to end, caps included, default 2; a height below the diameter makes a sphere.
    float height() const { return m_height; }
    void setHeight(float height);
    // The axis along the height: 0 x, 1 y (default), 2 z; any other makes it inert.
    int direction() const { return m_direction; }
    void setDirection(int direction);

    static void reflect(Reflector<CapsuleCollider>& r);

protected:
    Shape shape() const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace engine

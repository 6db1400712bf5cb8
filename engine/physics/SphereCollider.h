#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Its radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    // Metres, local; default the origin.
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    // Metres, default 0.5; 0 makes it inert.
    float radius() const { return m_radius; }
    void setRadius(float radius);

    static void reflect(Reflector<SphereCollider>& r);

protected:
    Shape shape() const override;

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

} // namespace engine

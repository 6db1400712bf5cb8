#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box about center, in the object's local space; it scales with the transform's scale.
class BoxCollider : public Collider {
public:
    // Metres, local; default the origin.
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    // Metres, edge to edge, default 1 each; a zero side makes it inert.
    Vector3 size() const { return m_size; }
    void setSize(const Vector3& size);

    static void reflect(Reflector<BoxCollider>& r);

protected:
    Shape shape() const override;

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

} // namespace engine

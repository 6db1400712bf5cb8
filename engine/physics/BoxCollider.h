/*
 * Describes a box collider by a center and a size, by default 1 along each axis, changed through
 * setters or reflected fields.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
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

#pragma once
// A box carved out of the navigation mesh while the component is enabled and carving.
// The box follows the transform as it stands when the carve starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class NavMeshObstacle : public Component {
public:
    // The box in the object's local space; a change carves it again.
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& center);
    Vector3 size() const { return m_size; }
    void setSize(const Vector3& size);

    bool carving() const { return m_carving; }
    void setCarving(bool carving);

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<NavMeshObstacle>& r);

private:
    void startCarving();
    void stopCarving();
    void recarve();

    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
    bool m_carving = true;
    bool m_carved = false;
};

} // namespace engine

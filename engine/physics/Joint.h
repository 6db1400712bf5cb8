#pragma once
// The base of the joints: ties the Rigidbody on its own object to connectedBody, or to
// the world where there is none. Anchors are in local space: anchor in this object's,
// connectedAnchor in the connected body's (in world space without one). The connected
// bodies do not collide with each other.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <utility>

namespace engine {

class Rigidbody;

namespace physics {
struct JointEntry;
class WorldImpl;
} // namespace physics

class Joint : public Component {
public:
    // Null: tied to the world; a destroyed body reads as null.
    Rigidbody* connectedBody() const { return m_connectedBody.get(); }
    // With autoConfigureConnectedAnchor, the connected anchor becomes the point that lies
    // on the anchor at this moment.
    void setConnectedBody(Rigidbody* body);
    // Metres, in the spaces above; default the origin.
    Vector3 anchor() const { return m_anchor; }
    void setAnchor(const Vector3& anchor);
    Vector3 connectedAnchor() const { return m_connectedAnchor; }
    void setConnectedAnchor(const Vector3& anchor);
    // Default true.
    bool autoConfigureConnectedAnchor() const { return m_autoConfigureConnectedAnchor; }
    void setAutoConfigureConnectedAnchor(bool automatic);
    // The main axis in local space, default +x: the hinge's, or the twist axis of a character joint.
    Vector3 axis() const { return m_axis; }
    void setAxis(const Vector3& axis);

    // Joins or leaves the world; the joint is built at the next step.
    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<Joint>& r);

protected:
    Joint() = default;
    // Sets one of the joint's settings and rebuilds the joint in the world.
    template <class V> void change(V& setting, V value) {
        setting = std::move(value);
        changed();
    }
    void changed();

private:
    friend class physics::WorldImpl;
    void configureConnectedAnchor();

    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor{0.0f};
    Vector3 m_connectedAnchor{0.0f};
    bool m_autoConfigureConnectedAnchor = true;
    Vector3 m_axis{1.0f, 0.0f, 0.0f};
    bool m_configured = false;
    physics::JointEntry* m_entry = nullptr;
};

} // namespace engine

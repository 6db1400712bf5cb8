#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Pulls the anchors together with a force of spring x (distance beyond maxDistance, or
// short of minDistance) plus damper x their closing speed.
class SpringJoint : public Joint {
public:
    // Newtons per metre, default 10.
    float spring() const { return m_spring; }
    void setSpring(float spring);
    // Newtons per metre per second, default 0.2.
    float damper() const { return m_damper; }
    void setDamper(float damper);
    // Metres, both default 0: the spring pulls the anchors onto each other.
    float minDistance() const { return m_minDistance; }
    void setMinDistance(float distance);
    float maxDistance() const { return m_maxDistance; }
    void setMaxDistance(float distance);

    static void reflect(Reflector<SpringJoint>& r);

private:
    friend class physics::WorldImpl;
    float m_spring = 10.0f;
    float m_damper = 0.2f;
    float m_minDistance = 0.0f;
    float m_maxDistance = 0.0f;
};

} // namespace engine

#include "engine/physics/SpringJoint.h"

#include "engine/scene/Fields.h"

namespace engine {

// A spring is a force worked out each step from these, so changing them needs no rebuild.
void SpringJoint::setSpring(float spring) {
    m_spring = spring;
}
void SpringJoint::setDamper(float damper) {
    m_damper = damper;
}
void SpringJoint::setMinDistance(float distance) {
    m_minDistance = distance;
}
void SpringJoint::setMaxDistance(float distance) {
    m_maxDistance = distance;
}

void SpringJoint::reflect(Reflector<SpringJoint>& r) {
    r.base<Joint>()
        .field("spring", &SpringJoint::m_spring)
        .field("damper", &SpringJoint::m_damper)
        .field("minDistance", &SpringJoint::m_minDistance)
        .field("maxDistance", &SpringJoint::m_maxDistance);
}

} // namespace engine

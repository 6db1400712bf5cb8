/*
 * Stores the hinge's limits and their switch; each setter rebuilds a joint that is in the world.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/scene/Fields.h"

namespace engine {

void HingeJoint::setUseLimits(bool use) {
    change(m_useLimits, use);
}

void HingeJoint::setLimits(const JointLimits& limits) {
    // Kept even while useLimits is off, ready for when it is switched on.
    change(m_limits, limits);
}

void JointLimits::reflect(Reflector<JointLimits>& r) {
    r.field("min", &JointLimits::min).field("max", &JointLimits::max);
}

void HingeJoint::reflect(Reflector<HingeJoint>& r) {
    r.base<Joint>().field("useLimits", &HingeJoint::m_useLimits).field("limits", &HingeJoint::m_limits);
}

} // namespace engine

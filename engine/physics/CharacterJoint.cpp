/*
 * Holds the swing axis and the four limits of a ragdoll joint. Setters pass through Joint's
 * change(), which stores the value and rebuilds the joint if it is in the world, even when the
 * value is unchanged.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/scene/Fields.h"

namespace engine {

void CharacterJoint::setSwingAxis(const Vector3& axis) {
    change(m_swingAxis, axis);
}

// Each twist limit rebuilds on its own: going from -20..70 to 80..100, setting low first builds
// 80..70 in between, so set high first.
void CharacterJoint::setLowTwistLimit(const SoftJointLimit& limit) {
    change(m_lowTwistLimit, limit);
}

void CharacterJoint::setHighTwistLimit(const SoftJointLimit& limit) {
    change(m_highTwistLimit, limit);
}

void CharacterJoint::setSwing1Limit(const SoftJointLimit& limit) {
    change(m_swing1Limit, limit);
}

void CharacterJoint::setSwing2Limit(const SoftJointLimit& limit) {
    change(m_swing2Limit, limit);
}

void SoftJointLimit::reflect(Reflector<SoftJointLimit>& r) {
    r.field("limit", &SoftJointLimit::limit);
}

void CharacterJoint::reflect(Reflector<CharacterJoint>& r) {
    r.base<Joint>()
        .field("swingAxis", &CharacterJoint::m_swingAxis)
        .field("lowTwistLimit", &CharacterJoint::m_lowTwistLimit)
        .field("highTwistLimit", &CharacterJoint::m_highTwistLimit)
        .field("swing1Limit", &CharacterJoint::m_swing1Limit)
        .field("swing2Limit", &CharacterJoint::m_swing2Limit);
}

} // namespace engine

#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct SoftJointLimit {
    float limit = 0.0f; // degrees
    static void reflect(Reflector<SoftJointLimit>& r);
};

// A ball joint for ragdoll bones: twist about axis between the low and high limits,
// swing about swingAxis and about the third axis within the swing limits.
class CharacterJoint : public Joint {
public:
    // Local space, default +y.
    Vector3 swingAxis() const { return m_swingAxis; }
    void setSwingAxis(const Vector3& axis);
    // Degrees: twist from -20 to 70, swing up to 40 either way about each swing axis, by default.
    SoftJointLimit lowTwistLimit() const { return m_lowTwistLimit; }
    void setLowTwistLimit(const SoftJointLimit& limit);
    SoftJointLimit highTwistLimit() const { return m_highTwistLimit; }
    void setHighTwistLimit(const SoftJointLimit& limit);
    SoftJointLimit swing1Limit() const { return m_swing1Limit; }
    void setSwing1Limit(const SoftJointLimit& limit);
    SoftJointLimit swing2Limit() const { return m_swing2Limit; }
    void setSwing2Limit(const SoftJointLimit& limit);

    static void reflect(Reflector<CharacterJoint>& r);

private:
    Vector3 m_swingAxis{0.0f, 1.0f, 0.0f};
    SoftJointLimit m_lowTwistLimit{-20.0f};
    SoftJointLimit m_highTwistLimit{70.0f};
    SoftJointLimit m_swing1Limit{40.0f};
    SoftJointLimit m_swing2Limit{40.0f};
};

} // namespace engine

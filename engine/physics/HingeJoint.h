#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Limits in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    static void reflect(Reflector<JointLimits>& r);
};

// Turns about axis only, within limits when useLimits is set.
class HingeJoint : public Joint {
public:
    // Default false: it turns freely.
    bool useLimits() const { return m_useLimits; }
    void setUseLimits(bool use);
    // Degrees about axis; default 0 and 0.
    JointLimits limits() const { return m_limits; }
    void setLimits(const JointLimits& limits);

    static void reflect(Reflector<HingeJoint>& r);

private:
    bool m_useLimits = false;
    JointLimits m_limits;
};

} // namespace engine

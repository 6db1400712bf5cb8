#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in their relative pose of the moment it is built.
class FixedJoint : public Joint {
public:
    static void reflect(Reflector<FixedJoint>& r);
};

} // namespace engine

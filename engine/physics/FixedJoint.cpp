/*
 * Adds no settings of its own, so reflection covers just Joint's.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/scene/Fields.h"

namespace engine {

void FixedJoint::reflect(Reflector<FixedJoint>& r) {
    r.base<Joint>();
}

} // namespace engine

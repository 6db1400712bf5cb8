/*
 * Enters the animation components in the type registry under the names that data uses.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SplineFollower.h"

namespace engine {

void registerAnimTypes() {
    TypeRegistry::add<Animator>("Animator");
    TypeRegistry::add<SplineFollower>("SplineFollower");
}

} // namespace engine

/*
 * Registers two component types by name and pairs the reading ahead of .json assets with a key:
 * "length", which a clip requires, or "layers" for controllers.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SplineFollower.h"

namespace engine {

void registerAnimTypes() {
    TypeRegistry::add<Animator>("Animator");
    TypeRegistry::add<SplineFollower>("SplineFollower");
    ResourceCache::readAheadAs<AnimationClip>(".json", "length");
    ResourceCache::readAheadAs<AnimatorController>(".json", "layers");
}

} // namespace engine

/*
 * Plays a step clip for entries whose tag equals the one the controller touched last, and keeps
 * the clip just played in slot 0, where PlayFootstepSounds does not pick and ResetFootstepSounds
 * finds it.
 */
#include "ControladorFPS/Scripts/Player/FP_FootSteps.h"

#include "ControladorFPS/Scripts/Player/FP_Controller.h"

#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

#include <utility>

void FP_FootSteps::start() {
    playerController = getComponent<FP_Controller>();
}

void FP_FootSteps::PlayFootstepSounds(engine::AudioSource& source) {
    if (!playerController) return;
    for (Footsteps& entry : footsteps) {
        // Before the first contact the controller's tag is empty and equals no string, so nothing
        // plays.
        if (entry.SurfaceTag != playerController->surfaceTag || entry.stepSounds.size() < 2) continue;
        randomStep = engine::Random::range(1, int(entry.stepSounds.size()));
        source.clip = entry.stepSounds[randomStep];
        source.play();
        // The pick starts at slot 1: with three clips, playing slot 2 swaps it into slot 0, and
        // the next pick is between the other two.
        std::swap(entry.stepSounds[randomStep], entry.stepSounds[0]);
    }
}

void FP_FootSteps::ResetFootstepSounds(engine::AudioSource& source) {
    if (!playerController) return;
    for (const Footsteps& entry : footsteps) {
        if (entry.SurfaceTag != playerController->surfaceTag || entry.stepSounds.empty()) continue;
        source.clip = entry.stepSounds[0];
        source.play();
    }
}

void FP_FootSteps::reflect(engine::Reflector<FP_FootSteps>& r) {
    r.field("jumpSound", &FP_FootSteps::jumpSound)
        .field("landSound", &FP_FootSteps::landSound)
        .field("footsteps", &FP_FootSteps::footsteps);
}

#pragma once
// Picks the footstep clip for the surface the player touched last.
#include "ControladorFPS/Scripts/Player/Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <vector>

class FP_Controller;

class FP_FootSteps : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> jumpSound;
    std::shared_ptr<engine::AudioClip> landSound;
    std::vector<Footsteps> footsteps;
    engine::Ref<FP_Controller> playerController;
    int randomStep = 0;

    void start() override;

    // A random step of every entry for the current surface, never the one it played last. An
    // entry needs two clips for that; with fewer it stays silent.
    void PlayFootstepSounds(engine::AudioSource& source);
    // The clip each entry for the current surface played last; silent for an empty entry.
    void ResetFootstepSounds(engine::AudioSource& source);

    static void reflect(engine::Reflector<FP_FootSteps>& r);
};

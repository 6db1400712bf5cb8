#pragma once
// The killer's footsteps: a clip for the surface under him, never the one played last.
#include "ControladorFPS/Scripts/Player/Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <vector>

class Psicopata;

class Pasos : public engine::Behaviour {
public:
    // Editor data; the jump and landing clips are declared and unused.
    std::shared_ptr<engine::AudioClip> jumpSound;
    std::shared_ptr<engine::AudioClip> landSound;
    std::vector<Footsteps> footsteps;
    // Runtime state.
    engine::Ref<Psicopata> psicopata; // on the same object, found on the first frame
    int randomStep = 0;               // the slot drawn last

    void start() override;

    // Every record of the surface under him plays on audioSource in turn: a random clip other
    // than slot 0, which then takes its place. A record of one clip plays it; none, nothing.
    void PlayFootstepSounds(engine::AudioSource& audioSource);
    // Every record of the surface under him plays its slot-0 clip.
    void ResetFootstepSounds(engine::AudioSource& audioSource);

    static void reflect(engine::Reflector<Pasos>& r);
};

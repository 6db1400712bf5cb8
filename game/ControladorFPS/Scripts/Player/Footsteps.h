#pragma once
// The step clips of one surface tag. Slot 0 holds the clip played last, so that a random pick
// from the other slots never repeats it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

struct Footsteps {
    std::string SurfaceTag = "Untagged";
    std::vector<std::shared_ptr<engine::AudioClip>> stepSounds;

    static void reflect(engine::Reflector<Footsteps>& r);
};

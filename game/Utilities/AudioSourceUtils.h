#pragma once
// Sounds played without a place in the world.
#include "engine/audio/AudioClip.h"

#include <memory>

class AudioSourceUtils {
public:
    // Plays clip once, unpositioned, on a temporary object "Audio Source" that is destroyed
    // after the clip's length in game time. An empty clip plays nothing and creates nothing.
    static void Play2D(const std::shared_ptr<engine::AudioClip>& clip, float volume);
};

/*
 * Adds the three sound components to the type registry under fixed names and registers AudioClip
 * with the resource cache for reading .wav files ahead.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void registerAudioTypes() {
    TypeRegistry::add<AudioSource>("AudioSource");
    TypeRegistry::add<AudioListener>("AudioListener");
    TypeRegistry::add<AudioLowPassFilter>("AudioLowPassFilter");
    ResourceCache::readAheadAs<AudioClip>(".wav");
}

} // namespace engine

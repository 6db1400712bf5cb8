/*
 * Gives each sound an object of its own, so overlapping calls do not cut each other off.
 */
#include "Utilities/AudioSourceUtils.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

void AudioSourceUtils::Play2D(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    engine::Runtime& runtime = engine::Runtime::current();
    engine::GameObject& objeto = runtime.createObject("Audio Source");
    auto& source = objeto.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    source.spatialBlend = 0.0f;
    source.volume = volume;
    source.clip = clip;
    source.play();
    // The delay is the clip's full length; destroying the object sooner would cut the sound.
    runtime.destroy(objeto, clip->length());
}

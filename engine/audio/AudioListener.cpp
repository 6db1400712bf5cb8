/*
 * Joins the audio system's list of listeners on enabling and leaves it on disabling, if the system
 * still exists by then.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioListener::onEnable() {
    gameObject().runtime().system<AudioSystem>().listenerEnabled(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* audio = gameObject().runtime().findSystem<AudioSystem>()) audio->listenerDisabled(*this);
}

} // namespace engine

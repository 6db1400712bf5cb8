/*
 * Keeps the lists of known sources and enabled listeners, and passes changes on to the backend.
 * input() advances the sources and render() reports their state, then the listener. The lists hold
 * plain pointers without ownership, so a source or listener must be taken out before it is
 * destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime)
    : m_runtime(runtime), m_backend(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The backend is never null, so the other methods call it unchecked.
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    for (AudioSource* source : m_sources)
        m_backend->sourceCreated(*source);
}

void AudioSystem::input() {
    // Real time, uncapped: sound never follows the time scale.
    double seconds = m_runtime.clock().unscaledDeltaTime;
    for (AudioSource* source : m_sources)
        source->advance(seconds);
}

void AudioSystem::render() {
    for (AudioSource* source : m_sources)
        m_backend->sourceUpdated(*source);
    m_backend->listenerUpdated(listener());
}

void AudioSystem::add(AudioSource& source) {
    // awake(), play() and playOneShot() may all add the same source; the flag keeps it listed
    // once.
    if (source.m_registered) return;
    source.m_registered = true;
    m_sources.push_back(&source);
    m_backend->sourceCreated(source);
}

void AudioSystem::remove(AudioSource& source) {
    if (!source.m_registered) return;
    source.m_registered = false;
    std::erase(m_sources, &source);
    m_backend->sourceDestroyed(source);
}

void AudioSystem::listenerEnabled(AudioListener& listener) {
    // The order of enabling decides who hears: when the front one leaves, the next takes over.
    m_listeners.push_back(&listener);
    if (m_listeners.size() > 1) {
        Log::warning(fmt::format("{} audio listeners are enabled; only the one on '{}' hears",
                                 m_listeners.size(), m_listeners.front()->name()));
    }
}

void AudioSystem::listenerDisabled(AudioListener& listener) {
    std::erase(m_listeners, &listener);
}

} // namespace engine

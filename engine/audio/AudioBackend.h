#pragma once
// What plays the sound. The engine keeps the exact playback state in the components and
// tells a backend what changed; the null backend, the default, plays nothing. Calls come
// from the main thread.
#include "engine/audio/AudioSource.h"

namespace engine {

class AudioListener;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A source is awake, or was already when this backend was installed.
    virtual void sourceCreated(const AudioSource& source) = 0;
    // The source is gone; no call names it again.
    virtual void sourceDestroyed(const AudioSource& source) = 0;
    // Once a frame, after the game's steps: parameters, pose, playing and paused flags,
    // time(), cue() and the one-shots still playing (a one-shot missing from the list was stopped).
    virtual void sourceUpdated(const AudioSource& source) = 0;
    // At once, from playOneShot: the voice is already in the source's oneShots().
    virtual void oneShotStarted(const AudioSource& source, const AudioSource::Voice& voice) = 0;
    // Once a frame, after the sources: the listener that hears, or null when none is enabled.
    virtual void listenerUpdated(const AudioListener* listener) = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    void sourceCreated(const AudioSource&) override {}
    void sourceDestroyed(const AudioSource&) override {}
    void sourceUpdated(const AudioSource&) override {}
    void oneShotStarted(const AudioSource&, const AudioSource::Voice&) override {}
    void listenerUpdated(const AudioListener*) override {}
};

} // namespace engine

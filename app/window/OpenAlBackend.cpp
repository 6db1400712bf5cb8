/*
 * Keeps OpenAL sources in step with the engine's audio sources, pushing state one way. An entry
 * per engine source holds its clip's voice, its one-shots' voices and the last cue acted on; a
 * changed cue restarts or stops the clip, while volume, pitch, position and pause are sent again
 * on every update. Samples sit in cached buffers that voices can share. The calls that play, move
 * or update sound first check that the device is still connected, and once it is lost they return
 * at once.
 */
#include "app/window/OpenAlBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif

namespace app {
namespace {

engine::Vector3 mirrored(const engine::Vector3& v) {
    return {v.x, v.y, -v.z};
}

// A one-pole low-pass at the cutoff, read at EFX's 5 kHz reference.
float highGain(float cutoff) {
    // A cutoff of 5000 gives a ratio of 1 and a gain of 0.5; 2500 gives 2 and 0.2. The floor of 10
    // keeps a zero cutoff from dividing by zero.
    float ratio = 5000.0f / std::max(cutoff, 10.0f);
    return std::clamp(1.0f / (1.0f + ratio * ratio), 0.0f, 1.0f);
}

// While it lives, the process's standard error goes nowhere: the sound libraries print lines of
// their own while they look for a device, and without one the game's warning says it all.
class QuietErrors {
public:
    QuietErrors() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when both descriptors opened, since without the saved copy the stream
        // could not be put back.
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietErrors() {
        // Flushed while the stream still points at /dev/null, so text left in the buffer is
        // dropped too.
        std::fflush(stderr);
        if (m_saved < 0) return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int m_saved = -1;
};

} // namespace

std::unique_ptr<engine::AudioBackend> OpenAlBackend::open(const std::string& name) {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    {
        // The block ends before the warning below, which would otherwise be swallowed as well.
        QuietErrors quiet;
        device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
        context = device ? alcCreateContext(device, nullptr) : nullptr;
    }
    if (!context || !alcMakeContextCurrent(context)) {
        engine::Log::warning("No sound device: the game runs silent");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return std::make_unique<engine::NullAudioBackend>();
    }
    // The constructor's al calls need a current context, which it has by now.
    return std::unique_ptr<engine::AudioBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        m_genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        m_deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        m_filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        m_filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        // All four entry points or none: a partial set would leave a null pointer to be called.
        m_efx = m_genFilters && m_deleteFilters && m_filteri && m_filterf;
    }
    if (m_efx) {
        // One filter object serves all the sources as scratch space; place() refills it before
        // attaching it.
        m_genFilters(1, &m_filter);
        m_filteri(m_filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go first because OpenAL refuses to delete a buffer that a source still holds.
    // Buffers and the filter need the context current, so it is let go only after them.
    for (auto& [key, source] : m_sources)
        release(source);
    m_sources.clear();
    m_buffers.clear();
    if (m_efx) m_deleteFilters(1, &m_filter);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool OpenAlBackend::alive() {
    if (m_lost) return false;
    // Starts as connected, so a device without the extension is not reported lost.
    ALCint connected = 1;
    if (alcIsExtensionPresent(m_device, "ALC_EXT_disconnect"))
        alcGetIntegerv(m_device, ALC_CONNECTED, 1, &connected);
    if (connected) return true;
    engine::Log::warning("The sound device was lost: the game goes on silent");
    m_lost = true;
    // The entries stay in the map, emptied, until sourceDestroyed erases them.
    for (auto& [key, source] : m_sources)
        release(source);
    return false;
}

ALuint OpenAlBackend::buffer(const std::shared_ptr<engine::AudioClip>& clip) {
    return m_buffers
        .get(clip,
             [](const engine::AudioClip& c) {
                 // OpenAL places mono only, and takes no more than two channels: the rest are mixed down.
                 const std::vector<std::int16_t>& data = c.data();
                 // Declared outside the branch because samples may point into it until
                 // alBufferData has copied the data.
                 std::vector<std::int16_t> mono;
                 ALenum format = c.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
                 const std::int16_t* samples = data.data();
                 std::size_t count = data.size();
                 if (c.channels() > 2) {
                     // Averages each frame into one sample: 1000, 2000, 3000 and -2000 sum to 4000
                     // and give 1000. An average always fits 16 bits; an incomplete last frame is
                     // left out.
                     for (std::size_t i = 0; i + std::size_t(c.channels()) <= data.size();
                          i += std::size_t(c.channels())) {
                         int sum = 0;
                         for (int k = 0; k < c.channels(); ++k)
                             sum += data[i + std::size_t(k)];
                         mono.push_back(std::int16_t(sum / c.channels()));
                     }
                     samples = mono.data();
                     count = mono.size();
                 }
                 ALuint id = 0;
                 alGenBuffers(1, &id);
                 alBufferData(id, format, samples, ALsizei(count * sizeof(std::int16_t)), c.frequency());
                 return Buffer(id);
             })
        .id;
}

ALuint OpenAlBackend::newSource() {
    // Clears any earlier error, so the check below reports on this request alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    return alGetError() == AL_NO_ERROR ? id : 0; // out of voices: that sound is not heard
}

void OpenAlBackend::release(Source& source) {
    if (source.clip) alDeleteSources(1, &source.clip);
    for (const Voice& voice : source.voices)
        alDeleteSources(1, &voice.source);
    // Zeroed ids make a second release do nothing, as when the destructor follows a lost device.
    source = Source{};
}

void OpenAlBackend::sourceCreated(const engine::AudioSource& source) {
    if (!m_lost) m_sources.try_emplace(&source);
}

void OpenAlBackend::sourceDestroyed(const engine::AudioSource& source) {
    auto it = m_sources.find(&source);
    if (it == m_sources.end()) return;
    if (!m_lost) release(it->second);
    // The key is an address that a later source may be given, so the entry must not outlive this
    // one.
    m_sources.erase(it);
}

void OpenAlBackend::place(ALuint al, const engine::AudioSource& source, float gain) {
    alSourcef(al, AL_GAIN, source.mute ? 0.0f : std::max(gain, 0.0f));
    // OpenAL takes only positive pitches; sourceUpdated pauses the voice for a pitch of zero or
    // less.
    alSourcef(al, AL_PITCH, std::max(source.pitch, 0.01f));
    if (source.spatialBlend >= 0.5f) {
        engine::Vector3 p = mirrored(source.transform().position());
        alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(al, AL_POSITION, p.x, p.y, p.z);
        // With a rolloff of 1 the inverse model gives reference over distance: a minDistance of 2
        // heard from 8 away plays at 2 / 8 = 0.25. Nearer than minDistance it gets no louder, and
        // past maxDistance it falls no further.
        alSourcef(al, AL_REFERENCE_DISTANCE, std::max(source.minDistance, 0.01f));
        alSourcef(al, AL_MAX_DISTANCE, std::max(source.maxDistance, source.minDistance));
        alSourcef(al, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Relative and at the origin means at the listener, so nothing pans or fades with
        // distance.
        alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
    }
    if (m_efx) {
        const auto* filter = source.getComponent<engine::AudioLowPassFilter>();
        if (filter && filter->isActiveAndEnabled()) {
            m_filterf(m_filter, AL_LOWPASS_GAIN, 1.0f);
            m_filterf(m_filter, AL_LOWPASS_GAINHF, highGain(filter->cutoffFrequency));
            alSourcei(al, AL_DIRECT_FILTER, ALint(m_filter)); // copies the filter's values
        } else {
            alSourcei(al, AL_DIRECT_FILTER, AL_FILTER_NULL);
        }
    }
}

// The source keeps one flag for its clip and its one-shots together, so the clip's own
// state is read from it: playing with no one-shots or past its start is certain; at its
// start beside one-shots it is a fresh play unless the clip was on and has run out.
bool OpenAlBackend::clipShouldPlay(const engine::AudioSource& source, const Source& state) const {
    if (!source.clip || source.clip->length() <= 0.0f || !(source.isPlaying() || source.isPaused()))
        return false;
    if (source.oneShots().empty() || source.time() > 0.0f) return true;
    // Reads the voice as the last cue left it, so sourceUpdated must ask before it stops the clip.
    // With one-shots listed and time at 0, a clip that was on but has stopped gives false; one
    // that was off gives true.
    ALint playing = AL_STOPPED;
    if (state.clip) alGetSourcei(state.clip, AL_SOURCE_STATE, &playing);
    return !state.clipOn || playing == AL_PLAYING || playing == AL_PAUSED;
}

void OpenAlBackend::sourceUpdated(const engine::AudioSource& source) {
    if (!alive()) return;
    Source& state = m_sources[&source];
    // The clip restarts only when the cue changes, so a running clip is not cut on every update.
    if (source.cue() != state.cue) {
        state.cue = source.cue();
        bool on = clipShouldPlay(source, state);
        if (on && !state.clip) state.clip = newSource();
        if (state.clip) {
            // OpenAL rejects a buffer change on a playing or paused source, so the stop comes
            // first.
            alSourceStop(state.clip);
            alSourcei(state.clip, AL_BUFFER, 0);
            if (on) {
                alSourcei(state.clip, AL_BUFFER, ALint(buffer(source.clip)));
                alSourcef(state.clip, AL_SEC_OFFSET, source.time());
                alSourcePlay(state.clip);
            }
        }
        state.clipOn = on;
    }
    if (state.clip) {
        place(state.clip, source, source.volume);
        alSourcei(state.clip, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    }

    // One-shots the source no longer lists were stopped.
    std::erase_if(state.voices, [&](const Voice& voice) {
        bool listed = std::any_of(source.oneShots().begin(), source.oneShots().end(),
                                  [&](const engine::AudioSource::Voice& v) { return v.id == voice.id; });
        if (!listed) alDeleteSources(1, &voice.source);
        return !listed;
    });
    for (const Voice& voice : state.voices)
        place(voice.source, source, source.volume * voice.volumeScale);

    // Paused, or held by a pitch of zero.
    bool hold = source.isPaused() || source.pitch <= 0.0f;
    auto follow = [&](ALuint al) {
        // Acts only on playing or paused voices, so one that has run out is not started again. A
        // clip cued while paused begins above and is paused here within the same call.
        ALint now = AL_STOPPED;
        alGetSourcei(al, AL_SOURCE_STATE, &now);
        if (hold && now == AL_PLAYING) alSourcePause(al);
        if (!hold && now == AL_PAUSED) alSourcePlay(al);
    };
    if (state.clip && state.clipOn) follow(state.clip);
    for (const Voice& voice : state.voices)
        follow(voice.source);
}

void OpenAlBackend::oneShotStarted(const engine::AudioSource& source,
                                   const engine::AudioSource::Voice& voice) {
    if (!alive() || !voice.clip || voice.clip->length() <= 0.0f) return;
    ALuint al = newSource();
    if (!al) return;
    alSourcei(al, AL_BUFFER, ALint(buffer(voice.clip)));
    // Placed before it plays, so its first samples already have the right gain and position.
    place(al, source, source.volume * voice.volumeScale);
    alSourcePlay(al);
    // The id ties the voice to the source's own list; once it is missing there, sourceUpdated
    // deletes the voice.
    m_sources[&source].voices.push_back({voice.id, al, voice.volumeScale});
}

void OpenAlBackend::listenerUpdated(const engine::AudioListener* listener) {
    if (!alive()) return;
    // Nothing is heard without a listener.
    alListenerf(AL_GAIN, listener ? 1.0f : 0.0f);
    if (!listener) return;
    const engine::Transform& t = listener->transform();
    engine::Vector3 p = mirrored(t.position()), forward = mirrored(t.forward()), up = mirrored(t.up());
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace app

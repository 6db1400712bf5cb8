/*
 * Keeps the playback position of a source's clip and its one-shots. play(), stop() and
 * playOneShot() change the state, and the audio system calls advance() each frame to move it on
 * and drop what has ended. m_playingClip holds the clip play() started with, so a later change of
 * the public clip can be noticed. Only registered sources are advanced, hence the add() calls
 * before playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
AudioSystem& audioOf(const Component& c) {
    return c.gameObject().runtime().system<AudioSystem>();
}
} // namespace

void AudioSource::reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance);
    r.method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause);
}

void AudioSource::awake() {
    audioOf(*this).add(*this);
}
void AudioSource::onEnable() {
    if (playOnAwake) play();
}
void AudioSource::onDisable() {
    stop();
}
// Looks the system up without requiring it, since it may be absent when the object is destroyed.
void AudioSource::onDestroy() {
    if (AudioSystem* audio = gameObject().runtime().findSystem<AudioSystem>()) audio->remove(*this);
}

bool AudioSource::isPlaying() const {
    // A newly assigned clip counts as not playing at once, before the next advance() does the
    // actual stop.
    bool clipPlays = m_playing && clip == m_playingClip;
    return !m_paused && (clipPlays || !m_oneShots.empty());
}

void AudioSource::setTime(float seconds) {
    float length = m_playingClip ? m_playingClip->length() : 0.0f;
    // The limit is the clip being played, so a stopped source stays at 0; 5 on a clip of 3 seconds
    // gives 3.
    m_time = std::clamp(double(seconds), 0.0, double(length));
    ++m_cue;
}

bool AudioSource::canPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::warning(fmt::format("{}: a disabled audio source cannot play", name()));
    return false;
}

void AudioSource::play() {
    if (!clip || !canPlay()) return;
    // Does nothing for a source already registered, so play() also works when it comes before
    // awake().
    audioOf(*this).add(*this);
    m_playing = true;
    m_paused = false;
    m_time = 0.0;
    m_playingClip = clip;
    ++m_cue;
}

void AudioSource::stopClip() {
    m_playing = false;
    m_time = 0.0;
    m_playingClip.reset();
    ++m_cue;
}

void AudioSource::stop() {
    stopClip();
    m_paused = false;
    m_oneShots.clear();
}

void AudioSource::pause() {
    // An idle source is not marked paused, so a one-shot started on it later is heard.
    if (isPlaying()) m_paused = true;
}
void AudioSource::unPause() {
    m_paused = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !canPlay()) return;
    AudioSystem& audio = audioOf(*this);
    audio.add(*this);
    m_oneShots.push_back({m_nextVoice++, std::move(oneShot), volumeScale, 0.0});
    // The voice is an element of the vector, so the reference holds only until the list next
    // changes.
    audio.backend().oneShotStarted(*this, m_oneShots.back());
}

// At time scale 0.5 a clip of 2 seconds gets a scaled delay of 1, which is 2 real seconds. The
// floor of 0.01 keeps the delay above zero when time is stopped.
void AudioSource::playClipAtPoint(std::shared_ptr<AudioClip> oneShot, const Vector3& position, float volume) {
    if (!oneShot) return;
    Runtime& runtime = Runtime::current();
    GameObject& object = runtime.createObject("One shot audio");
    object.transform().setPosition(position);
    AudioSource& source = object.addComponent<AudioSource>();
    source.clip = oneShot;
    source.spatialBlend = 1.0f;
    source.volume = volume;
    source.play();
    // The scaled delay that lasts the clip's length in real time at the current time scale.
    runtime.destroy(object, oneShot->length() * std::max(runtime.clock().timeScale, 0.01f));
}

void AudioSource::advance(double seconds) {
    // Comes before the pause test so that a swapped clip stops even a paused source.
    if (m_playing && clip != m_playingClip) stopClip();
    if (m_paused) return;
    // A negative pitch holds playback like 0 does; it does not play backwards.
    double step = seconds * std::max(0.0f, pitch);
    if (m_playing) {
        double length = m_playingClip->length();
        m_time += step;
        // A loop keeps the overshoot: 5.5 on a clip of 5 goes on from 0.5. A clip of length 0
        // stops even when looping.
        if (m_time >= length) {
            if (loop && length > 0.0)
                m_time = std::fmod(m_time, length);
            else
                stopClip();
        }
    }
    // One-shots follow the source's pitch but never loop.
    std::erase_if(m_oneShots, [step](Voice& voice) {
        voice.time += step;
        return voice.time >= voice.clip->length();
    });
}

} // namespace engine

#pragma once
// A sound source on an object. Its playback state is kept here, exactly, whatever the
// backend: playback advances by real frame time × pitch at the start of each frame, so
// it goes on at time scale 0 (the time scale never slows sound), and a source played
// during a frame starts advancing on the next one. Disabling the source or deactivating its
// object stops it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip; // another clip assigned while playing stops the source
    float volume = 1.0f;             // linear gain, 1 as recorded; below 0 plays silent
    float pitch = 1.0f;              // playback rate, 1 as recorded; 0 or less holds it
    bool loop = false;               // the clip starts over at its end; one-shots never loop
    // 0: unpositioned (2D), 1: fully positioned (3D); the backend takes 0.5 and up as 3D.
    float spatialBlend = 0.0f;
    bool playOnAwake = true;    // plays the clip whenever the source becomes enabled
    bool mute = false;          // silent, with the playhead going on
    float minDistance = 1.0f;   // metres within which a 3D source plays at full volume; at least 0.01
    float maxDistance = 500.0f; // metres beyond which it grows no quieter; never below minDistance

    // True while the clip or a one-shot plays, false while paused.
    bool isPlaying() const;
    // True from pause() until unPause(), stop() or a play().
    bool isPaused() const { return m_paused; }
    // Seconds into the clip; 0 when stopped and after the clip has ended.
    float time() const { return float(m_time); }
    // Moves the clip's playhead, clamped to [0, the playing clip's length]; 0 when it is stopped.
    void setTime(float seconds);

    // Plays the clip from the start. A disabled source (with a warning) or one without a clip
    // plays nothing.
    void play();
    // Stops the clip and the one-shots, and rewinds.
    void stop();
    // Holds the clip and the one-shots where they are; nothing while none plays.
    void pause();
    void unPause();
    // Plays another clip over this source's own, at volume × volumeScale, once. Nothing for a
    // null clip or a disabled source (with a warning).
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Plays a clip at a world point on a temporary object "One shot audio", fully
    // positioned, which is destroyed after the clip's length in real time at the time
    // scale of the call (at time scale 0 it lingers, silent, until time runs again).
    static void playClipAtPoint(std::shared_ptr<AudioClip> oneShot, const Vector3& position,
                                float volume = 1.0f);

    // For backends ------------------------------------------------------------------------
    struct Voice {
        unsigned id; // unique within the source
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double time;
    };
    const std::vector<Voice>& oneShots() const { return m_oneShots; }
    // Changes whenever the clip's playhead starts, stops or jumps, so a backend knows to re-queue.
    unsigned cue() const { return m_cue; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(Reflector<AudioSource>& r);

private:
    friend class AudioSystem;
    // Moves every voice on by seconds of real time; ended voices stop.
    void advance(double seconds);
    bool canPlay() const;
    void stopClip();

    bool m_registered = false; // known to the audio system and its backend
    bool m_playing = false;
    bool m_paused = false;
    double m_time = 0.0;
    std::shared_ptr<AudioClip> m_playingClip; // a new clip assigned while playing stops the source
    unsigned m_cue = 0;
    unsigned m_nextVoice = 0;
    std::vector<Voice> m_oneShots;
};

} // namespace engine

#pragma once
// A particle emitter, kept headless as its playback state on scaled time: it emits while
// playing, for duration seconds or forever when it loops, and its last particles live on
// for startLifetime seconds after emission ends. play and stop act on the particle
// systems of the children too, so one call starts or stops an effect made of several emitters.
#include "engine/core/Component.h"

namespace engine {

template <class T> class Reflector;

class ParticleSystem : public Component {
public:
    bool playOnAwake = true; // starts playing each time the object becomes active
    bool loop = true;
    float duration = 5.0f;
    float startLifetime = 5.0f;

    static void reflect(Reflector<ParticleSystem>& r);
    void onEnable() override;
    void update() override;

    // Restarts emission from time 0 if not playing.
    void play();
    // Ends emission; the particles already out live out their lifetime.
    void stop();
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && (loop || m_time < duration); }
    // Neither playing nor with particles alive.
    bool isStopped() const { return !m_playing && m_afterlife <= 0.0f; }
    // Seconds since emission started, within the current loop.
    float time() const { return m_time; }

private:
    template <class Step> void withChildren(Step step);

    bool m_playing = false;
    float m_time = 0.0f;
    float m_afterlife = 0.0f; // seconds left for the particles of a stopped system
};

} // namespace engine

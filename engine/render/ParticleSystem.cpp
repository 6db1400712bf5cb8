/*
 * Advances playback by two clocks: m_time counts up while playing, and m_afterlife counts down
 * once stop has ended it. onEnable and play start the first clock, and stop hands over to the
 * second. update moves just one of them per call.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::reflect(Reflector<ParticleSystem>& r) {
    r.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("loop", &ParticleSystem::loop)
        .field("duration", &ParticleSystem::duration)
        .field("startLifetime", &ParticleSystem::startLifetime);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) {
        m_playing = true;
        m_time = 0.0f;
    }
}

template <class Step> void ParticleSystem::withChildren(Step step) {
    for (ParticleSystem* system : gameObject().getComponentsInChildren<ParticleSystem>())
        step(*system);
}

void ParticleSystem::play() {
    withChildren([](ParticleSystem& s) {
        // Returns from the lambda alone, so the other systems in the tree still start.
        if (s.m_playing) return;
        s.m_playing = true;
        s.m_time = 0.0f;
        s.m_afterlife = 0.0f;
    });
}

void ParticleSystem::stop() {
    withChildren([](ParticleSystem& s) {
        if (!s.m_playing) return;
        s.m_playing = false;
        s.m_afterlife = s.startLifetime;
    });
}

void ParticleSystem::update() {
    float dt = Time::deltaTime();
    if (!m_playing) {
        m_afterlife = std::max(0.0f, m_afterlife - dt);
        return;
    }
    m_time += dt;
    if (loop) {
        // At duration 5, a time of 5.2 wraps to 0.2; fmod by zero would give NaN.
        if (duration > 0.0f) m_time = std::fmod(m_time, duration);
    } else if (m_time >= duration + startLifetime) {
        m_playing = false;
        m_time = duration;
    }
}

} // namespace engine

/*
 * Ages and moves particles on the CPU, then rebuilds one vertex list for each draw and streams it
 * to the GPU. Once a frame update() matches emitters to the systems it is given, keyed by address,
 * and drops emitters whose system was not in the list. draw() changes no particle, so it can run
 * once for each camera after that update, filtering by layer.
 */
#include "app/window/ParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kRate = 12.0f;   // particles a second
constexpr float kSpeed = 0.6f;   // metres a second
constexpr float kSpread = 0.35f; // of the cone, sideways per unit up
constexpr std::size_t kMaxParticles = 256;

// A small deterministic generator: the same scene makes the same particles.
float random01(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and stays below 1.
    return float(seed >> 8) / float(1u << 24);
}

} // namespace

ParticleRenderer::ParticleRenderer(ShaderLibrary& shaders)
    : m_shaders(shaders), m_array(GlObject::vertexArray()), m_buffer(GlObject::buffer()) {
    glBindVertexArray(m_array.id());
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.id());
    // Six floats a vertex: the position, then the corner's x and y with the alpha. The list built
    // in draw() must keep this layout.
    const GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

void ParticleRenderer::update(const std::vector<engine::ParticleSystem*>& systems,
                              const engine::Clock& clock) {
    const float dt = clock.deltaTime;
    for (auto& [key, emitter] : m_emitters)
        emitter.seen = false;
    for (engine::ParticleSystem* system : systems) {
        Emitter& emitter = m_emitters[system];
        // True for an entry just made, and for one whose reference no longer leads to this system
        // though the address is the same; both start afresh.
        if (emitter.system.get() != system)
            emitter = Emitter{system, {}, 0.0f, unsigned(std::size_t(system) >> 4)};
        emitter.seen = true;
        // The floor keeps the division by lifetime in draw() finite when a system's lifetime is
        // zero.
        emitter.lifetime = std::max(system->startLifetime, 1e-3f);
        emitter.layer = system->gameObject().layer();

        for (Particle& p : emitter.particles) {
            p.age += dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(emitter.particles, [&](const Particle& p) { return p.age >= emitter.lifetime; });
        if (!system->isEmitting()) {
            // Time spent not emitting earns no particles, so there is no burst on resuming; those
            // already in the air live on.
            emitter.pending = 0.0f;
            continue;
        }
        // At 60 frames a second this adds 0.2, so a particle leaves about every fifth frame.
        emitter.pending += kRate * dt;
        const engine::Transform& t = system->transform();
        for (; emitter.pending >= 1.0f; emitter.pending -= 1.0f) {
            // The loop still counts the particle off, so those over the limit are dropped rather
            // than owed.
            if (emitter.particles.size() >= kMaxParticles) continue;
            engine::Vector3 side{(random01(emitter.seed) - 0.5f) * 2.0f * kSpread, 1.0f,
                                 (random01(emitter.seed) - 0.5f) * 2.0f * kSpread};
            engine::Vector3 velocity = t.transformDirection(glm::normalize(side)) * kSpeed;
            emitter.particles.push_back({t.position(), velocity, 0.0f});
        }
    }
    // A system switched off or gone takes its particles with it.
    std::erase_if(m_emitters, [](const auto& entry) { return !entry.second.seen; });
}

void ParticleRenderer::draw(std::uint32_t cullingMask) {
    m_vertices.clear();
    static const float kCorners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& [key, emitter] : m_emitters) {
        if (!engine::LayerMask::contains(cullingMask, emitter.layer)) continue;
        for (const Particle& p : emitter.particles) {
            float age = p.age / emitter.lifetime;
            // Fades in over the first eighth of the life, peaking there at 0.875, and is down to
            // 0.5 halfway.
            float alpha = std::min(age * 8.0f, 1.0f) * (1.0f - age);
            for (const auto& c : kCorners)
                m_vertices.insert(m_vertices.end(),
                                  {p.position.x, p.position.y, p.position.z, c[0], c[1], alpha});
        }
    }
    if (m_vertices.empty()) return;
    const GlProgram& program = m_shaders.internal("Internal/Particle.vert", "Internal/Particle.frag");
    if (!program) return;
    glUseProgram(program.program.id());
    glBindVertexArray(m_array.id());
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(float)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but write none, so they do not cut holes in
    // each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_vertices.size() / 6));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace app

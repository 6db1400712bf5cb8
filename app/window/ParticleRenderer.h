#pragma once
// Particle systems as soft billboards facing the camera. The engine keeps only a system's
// playback state, so the particles are made here: while a system emits, it sends them up
// in a narrow cone along its object's up at a steady rate, and each fades out over the
// system's start lifetime.
#include "app/window/SceneRenderer.h"
#include "app/window/ShaderLibrary.h"
#include "engine/core/Object.h"

#include <map>
#include <vector>

namespace engine {
class ParticleSystem;
struct Clock;
} // namespace engine

namespace app {

class ParticleRenderer {
public:
    explicit ParticleRenderer(ShaderLibrary& shaders);

    // Once a frame: emits, moves and retires particles by the frame's game time.
    void update(const std::vector<engine::ParticleSystem*>& systems, const engine::Clock& clock);
    // Into the bound target, with the camera's Frame block bound.
    void draw(std::uint32_t cullingMask);

private:
    struct Particle {
        engine::Vector3 position, velocity;
        float age;
    };
    struct Emitter {
        engine::Ref<engine::ParticleSystem> system;
        std::vector<Particle> particles;
        float pending = 0.0f; // particles owed to the rate, carried between frames
        unsigned seed = 1;
        float lifetime = 1.0f;
        int layer = 0;
        bool seen = false;
    };

    ShaderLibrary& m_shaders;
    std::map<const engine::ParticleSystem*, Emitter> m_emitters;
    std::vector<float> m_vertices;
    GlObject m_array, m_buffer;
};

} // namespace app

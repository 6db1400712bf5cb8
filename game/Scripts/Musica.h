#pragma once
// The music of a scene. The final door fades it out when the escape begins; nothing brings it
// back in the same scene. The newest instance wins.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Musica : public engine::Behaviour {
public:
    static constexpr float kVelocidadDesvanecer = 0.5f; // volume per second of game time

    static inline engine::Ref<Musica> musica;

    engine::Ref<engine::AudioSource> fuente; // editor data

    void awake() override;

    // Lowers the volume to 0 on game time, so it holds while paused; for the caller to start.
    engine::Routine Desvanecer();
    void DesvanecerMusica();

    static void reflect(engine::Reflector<Musica>& r);
};

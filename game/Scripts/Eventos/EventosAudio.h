#pragma once
// Plays sounds for the scene's animation events, each event naming an entry of the parallel
// lists of clips, points and volumes. On its own source, a sound that comes while another is
// playing gets an extra source, removed at a later event once it has ended.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <memory>
#include <vector>

class EventosAudio : public engine::Behaviour {
public:
    enum class Tipo { DesdeElComponente = 0, Instantaneo = 1 };

    Tipo tipo = Tipo::DesdeElComponente;
    engine::Ref<engine::AudioSource> fuente;
    std::vector<std::shared_ptr<engine::AudioClip>> audios;
    std::vector<engine::Ref<engine::Transform>> posiciones;
    std::vector<float> volumenes;
    std::vector<engine::Ref<engine::AudioSource>> fuentesLista; // the extra sources

    // An index outside a list it reads is one error and plays nothing.
    void reproducir_audio(int index);

    static void reflect(engine::Reflector<EventosAudio>& r);

private:
    void limpiar_fuentes();
};

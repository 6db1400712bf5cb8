#pragma once
// A police siren far off, now and then: the first after tiempoInicial seconds, then one every
// random pause counted from the start of the last, so a short pause cuts the siren off.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class SonidosAmbiente : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource; // its own, found at creation
    // Editor data, in seconds of game time.
    float tiempoInicial = 0.0f;
    float tiempoAleatorioMinimo = 0.0f;
    float tiempoAleatorioMaximo = 0.0f;

    void awake() override;
    void start() override;

    // Plays the bank's siren (nothing without a bank) and sets the next one.
    void ReproducirSonidoSirenaPolicia();
    float IntervaloEntreSonidos() const;

    static void reflect(engine::Reflector<SonidosAmbiente>& r);
};

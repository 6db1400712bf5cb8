/*
 * Keeps the siren going through a timed call that renews itself: start sets the first one and each
 * playback sets the next, by the name registered in reflect. If the check for a sound source
 * fails, the chain never begins, so the playback can use audioSource without testing it.
 */
#include "Scripts/SonidosAmbiente.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

void SonidosAmbiente::awake() {
    audioSource = getComponent<engine::AudioSource>();
}

void SonidosAmbiente::start() {
    if (requiere(*this, bool(audioSource), "una fuente de sonido"))
        invoke("ReproducirSonidoSirenaPolicia", tiempoInicial);
}

void SonidosAmbiente::ReproducirSonidoSirenaPolicia() {
    audioSource->stop();
    // Looked up again for each playback, so a bank that appears or changes later is used from the
    // next siren on.
    audioSource->clip = Sonidos::sonidos ? Sonidos::sonidos->sirena_policia : nullptr;
    audioSource->play();
    invoke("ReproducirSonidoSirenaPolicia", IntervaloEntreSonidos());
}

float SonidosAmbiente::IntervaloEntreSonidos() const {
    return engine::Random::range(tiempoAleatorioMinimo, tiempoAleatorioMaximo);
}

void SonidosAmbiente::reflect(engine::Reflector<SonidosAmbiente>& r) {
    r.field("tiempoInicial", &SonidosAmbiente::tiempoInicial)
        .field("tiempoAleatorioMinimo", &SonidosAmbiente::tiempoAleatorioMinimo)
        .field("tiempoAleatorioMaximo", &SonidosAmbiente::tiempoAleatorioMaximo)
        .method("ReproducirSonidoSirenaPolicia", &SonidosAmbiente::ReproducirSonidoSirenaPolicia);
}

/*
 * Cuts the pipe in one routine and fades the torch's sound in another. accion_general starts
 * cortar_caño, which adds up the time in view, keeps the sound going through sonar_soplete and
 * ends in terminar_corte or in a lost attempt. Both routines write to audioSource, so a running
 * fade is stopped before the sound or a new fade starts. en_proceso bars a second cut during the
 * first, and cortado, reported through hecha, marks the lock as done.
 */
#include "Scripts/Elementos/TrabaSoplete.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Soplete.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Sonidos.h"
#include "Scripts/Vista.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>

void TrabaSoplete::start() {
    ElementoConHerramienta::start();
    // At the first frame: the player's camera may come later in the scene than the pipe.
    if (Camara* camara = engine::findObjectOfType<Camara>())
        audioSource = camara->getComponent<engine::AudioSource>();
    requiere_referencias({{"caño_sano", bool(caño_sano)},
                          {"caño_cortado_1", bool(caño_cortado_1)},
                          {"caño_cortado_2", bool(caño_cortado_2)},
                          {"audioSource", bool(audioSource)}});
    // The two cut pieces are used without a null check, so they are touched only when the lock is
    // not inert.
    if (!es_inerte()) {
        caño_cortado_1->setActive(false);
        caño_cortado_2->setActive(false);
    }
}

// Guarded by the finished cut as well, so the pipe never counts twice.
void TrabaSoplete::accion_general() {
    if (puede_usarse() && !en_proceso) startRoutine(cortar_caño());
}

engine::Routine TrabaSoplete::cortar_caño() {
    // Local to the routine, so each new attempt starts from zero. With frames of 0.5 s the loop
    // runs four times and stops when the sum reaches 2.0.
    float tiempo = 0.0f;
    en_proceso = true;
    ObjetosEnMano::activar_elemento(ObjetosEnMano::soplete.get(), "C_Soplete");
    while (caño_en_vista() && tiempo < kTiempoDeCorte) {
        sonar_soplete();
        tiempo += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    desvanecer_sonido();
    en_proceso = false;
    // The view decides, not the time: if the pipe leaves the view in the very frame that completes
    // the 2.0 s, the cut is still lost.
    if (caño_en_vista()) {
        terminar_corte();
    } else {
        ObjetosEnMano::activar_elemento(ObjetosEnMano::soplete.get(), "S_Soplete");
    }
}

engine::Routine TrabaSoplete::BajarGradualmente() {
    float inicial = audioSource->volume;
    float tiempo = 0.0f;
    while (audioSource->volume > 0.01f) {
        // The fall is linear from the volume found at the start: from 1.0 it is 0.5 after half a
        // second. The clamp keeps it from going below zero on a long frame.
        audioSource->volume = inicial * (1.0f - std::clamp(tiempo, 0.0f, 1.0f));
        tiempo += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    audioSource->volume = 0.0f;
    audioSource->stop();
}

bool TrabaSoplete::herramienta_en_mano() const {
    return en_mano<Soplete>();
}

// Any pipe in view keeps the cut going; the torch need not stay in hand.
bool TrabaSoplete::caño_en_vista() {
    return Vista::vista && Vista::vista->algun_objeto_en_vista() &&
           dynamic_cast<TrabaSoplete*>(Vista::vista->elemento_en_vista.get());
}

void TrabaSoplete::sonar_soplete() {
    // A fade left from an earlier attempt would go on lowering the volume and stop the source in
    // the middle of this cut. Being called each frame, the method must also leave a playing source
    // alone, or the clip would restart constantly.
    stopRoutine(bajarGradualmente);
    if (audioSource->isPlaying()) return;
    audioSource->clip = Sonidos::sonidos ? Sonidos::sonidos->soplete : nullptr;
    audioSource->volume = 1.0f;
    audioSource->play();
}

void TrabaSoplete::desvanecer_sonido() {
    stopRoutine(bajarGradualmente);
    bajarGradualmente = startRoutine(BajarGradualmente());
}

void TrabaSoplete::terminar_corte() {
    caño_sano->setActive(false);
    caño_cortado_1->setActive(true);
    caño_cortado_2->setActive(true);
    cortado = true;
    PuertaFinal::traba_desbloqueada();
}

void TrabaSoplete::reflect(engine::Reflector<TrabaSoplete>& r) {
    r.base<Elemento>()
        .field("caño_sano", &TrabaSoplete::caño_sano)
        .field("caño_cortado_1", &TrabaSoplete::caño_cortado_1)
        .field("caño_cortado_2", &TrabaSoplete::caño_cortado_2)
        .routine("cortar_caño", &TrabaSoplete::cortar_caño)
        .routine("BajarGradualmente", &TrabaSoplete::BajarGradualmente);
}

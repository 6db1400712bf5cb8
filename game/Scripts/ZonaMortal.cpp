/*
 * Ties the harm and the scream to one entry. The Jugador on the entering object takes the shock,
 * while the sound goes on a new AudioSource on the Jugador found in the scene, and a routine
 * removes that source afterwards.
 */
#include "Scripts/ZonaMortal.h"

#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "Scripts/Jugador.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

void ZonaMortal::onTriggerEnter(engine::Collider& otro) {
    if (!otro.compareTag("Jugador")) return;
    FP_Controller* controlador = engine::findObjectOfType<FP_Controller>();
    if (!controlador || !controlador->crouch) return;
    if (auto* jugador = otro.gameObject().getComponent<Jugador>()) jugador->electrocutar();
    Jugador* escena = engine::findObjectOfType<Jugador>();
    if (!escena || !Sonidos::sonidos) return;
    auto& grito = escena->gameObject().addComponent<engine::AudioSource>();
    grito.playOnAwake = false;
    grito.clip = Sonidos::sonidos->grito_jugador;
    grito.volume = 0.8f;
    grito.loop = false;
    grito.spatialBlend = 0.0f;
    grito.play();
    // A missing clip gives a wait of 0 seconds, so the silent source is removed too instead of
    // piling up on the player.
    startRoutine(DestruirAudioSource(&grito, grito.clip ? grito.clip->length() : 0.0f));
}

engine::Routine ZonaMortal::DestruirAudioSource(engine::Ref<engine::AudioSource> audioSource, float t) {
    co_await engine::waitForSeconds(t);
    // The source may be gone by the end of the wait, so it is checked again.
    if (audioSource) engine::destroy(*audioSource);
}

void ZonaMortal::reflect(engine::Reflector<ZonaMortal>&) {}

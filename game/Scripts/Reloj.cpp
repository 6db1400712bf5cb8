/*
 * Plays a strike on the player's entry, reports it to the killer as a noise, and schedules two
 * delayed calls by name.
 */
#include "Scripts/Reloj.h"

#include "EventosEspeciales/Halloween/HalloweenRisaBruja.h"
#include "Scripts/Psicopata.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

void Reloj::awake() {
    audioSource = getComponent<engine::AudioSource>();
}

void Reloj::onTriggerEnter(engine::Collider& otro) {
    if (!otro.compareTag("Jugador") || ya_sono) return;
    if (audioSource) audioSource->play();
    if (auto* psicopata = engine::findObjectOfType<Psicopata>()) psicopata->nuevo_ruido(transform(), false);
    ya_sono = true;
    // The names must match those registered in reflect. With 60 seconds set, a strike at 0 brings
    // the laugh at 1 and re-arms at 60; entries between are ignored.
    invoke("Restaurar", restaurar_en);
    invoke("ReproducirRisaBruja", RISA_EN);
}

void Reloj::Restaurar() {
    ya_sono = false;
}

void Reloj::ReproducirRisaBruja() {
    if (HalloweenRisaBruja* risa = HalloweenRisaBruja::Instance()) risa->Reproducir();
}

void Reloj::reflect(engine::Reflector<Reloj>& r) {
    r.field("ya_sono", &Reloj::ya_sono)
        .field("restaurar_en", &Reloj::restaurar_en)
        .method("Restaurar", &Reloj::Restaurar)
        .method("ReproducirRisaBruja", &Reloj::ReproducirRisaBruja);
}

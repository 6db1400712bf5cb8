/*
 * Copies the target's place and turns towards it in lateUpdate, once start has detached the object
 * so that no parent's movement is added.
 */
#include "Scripts/UI/Copiar.h"

#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

void Copiar::start() {
    transform().setParent(nullptr, true);
}

void Copiar::lateUpdate() {
    if (!copiar_posicion || !objetivo) return;
    transform().setPosition(objetivo->position());
    // The clamped slerp: past 1 a long frame would turn beyond the target.
    float t = suavidad_rotacion * engine::Time::deltaTime();
    // At the default 10, a frame of 0.02 s gives t = 0.2, a fifth of the turn left; one of 0.15 s
    // gives 1.5, held to the full turn.
    transform().setRotation(engine::math::slerp(transform().rotation(), objetivo->rotation(), t));
}

void Copiar::reflect(engine::Reflector<Copiar>& r) {
    r.field("objetivo", &Copiar::objetivo)
        .field("copiar_posicion", &Copiar::copiar_posicion)
        .field("copiar_rotacion", &Copiar::copiar_rotacion)
        .field("suavidad_rotacion", &Copiar::suavidad_rotacion);
}

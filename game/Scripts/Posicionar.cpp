/*
 * Copies once per call, with position and rotation each under its own switch; Copiar is reflected
 * by name so that scene data can bind it.
 */
#include "Scripts/Posicionar.h"

#include "engine/scene/Fields.h"

void Posicionar::Copiar() {
    if (!objetivo) return;
    if (copiarPosicion) transform().setPosition(objetivo->position());
    if (copiarRotacion) transform().setRotation(objetivo->rotation());
}

void Posicionar::reflect(engine::Reflector<Posicionar>& r) {
    r.field("objetivo", &Posicionar::objetivo)
        .field("copiarPosicion", &Posicionar::copiarPosicion)
        .field("copiarRotacion", &Posicionar::copiarRotacion)
        .method("Copiar", &Posicionar::Copiar);
}

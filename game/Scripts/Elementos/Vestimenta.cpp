/*
 * Deactivates the object instead of destroying it, after starting the sound at the place where it
 * lies.
 */
#include "Scripts/Elementos/Vestimenta.h"

#include "Scripts/Sonidos.h"

#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void Vestimenta::accion_general() {
    Sonidos::reproducir(&Sonidos::agarrar_objeto, transform().position(), 1.0f);
    gameObject().setActive(false);
}

void Vestimenta::reflect(engine::Reflector<Vestimenta>& r) {
    r.base<Elemento>();
}

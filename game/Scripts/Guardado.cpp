/*
 * Attaches the object to padre once, in awake(), and leaves it where it is when padre is unset.
 */
#include "Scripts/Guardado.h"

#include "engine/scene/Fields.h"

void Guardado::awake() {
    if (!padre) return;
    transform().setParent(padre.get());
    // The pose is relative to the parent, so it is set after the attachment.
    transform().setLocalPosition(posicion_local);
    transform().setLocalEulerAngles(rotacion_local);
}

void Guardado::reflect(engine::Reflector<Guardado>& r) {
    r.field("padre", &Guardado::padre)
        .field("posicion_local", &Guardado::posicion_local)
        .field("rotacion_local", &Guardado::rotacion_local);
}

/*
 * Registers the text field so that scene data can fill it.
 */
#include "Scripts/Elementos/Informacion.h"

#include "engine/scene/Fields.h"

void Informacion::reflect(engine::Reflector<Informacion>& r) {
    r.field("informacion", &Informacion::informacion);
}

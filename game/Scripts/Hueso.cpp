/*
 * Adds no fields of its own and registers Elemento's.
 */
#include "Scripts/Hueso.h"

#include "engine/scene/Fields.h"

void Hueso::reflect(engine::Reflector<Hueso>& r) {
    r.base<Elemento>();
}

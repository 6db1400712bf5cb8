/*
 * Passes on what Objeto registers and adds no fields for weapons.
 */
#include "Scripts/Armas/Arma.h"

#include "engine/scene/Fields.h"

void Arma::reflect(engine::Reflector<Arma>& r) {
    r.base<Objeto>();
}

/*
 * Registers no fields or methods, so nothing is set by name.
 */
#include "Scripts/Recompensas.h"

void Recompensas::reflect(engine::Reflector<Recompensas>&) {}

/*
 * Hands a press to the shared Controlador, or ignores it without one.
 */
#include "Scripts/UI/BotonCerraduraPuerta.h"

#include "Scripts/Controlador.h"

void BotonCerraduraPuerta::onPointerDown(engine::PointerEventData&) {
    if (Controlador::controlador) Controlador::controlador->bloquear_puerta_en_vista();
}

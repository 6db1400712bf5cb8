/*
 * Passes a pointer press to Controlador's disparar, if a Controlador exists.
 */
#include "Scripts/UI/Disparar.h"

#include "Scripts/Controlador.h"

void Disparar::onPointerDown(engine::PointerEventData&) {
    if (Controlador::controlador) Controlador::controlador->disparar();
}

/*
 * Forwards a pointer press to Controlador's soltar_objeto, doing nothing while none exists.
 */
#include "Scripts/UI/DejarCaer.h"

#include "Scripts/Controlador.h"

void DejarCaer::onPointerDown(engine::PointerEventData&) {
    if (Controlador::controlador) Controlador::controlador->soltar_objeto();
}

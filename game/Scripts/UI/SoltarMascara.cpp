/*
 * Turns a pointer press into Controlador's soltar_mascara, when one exists.
 */
#include "Scripts/UI/SoltarMascara.h"

#include "Scripts/Controlador.h"

void SoltarMascara::onPointerDown(engine::PointerEventData&) {
    if (Controlador::controlador) Controlador::controlador->soltar_mascara();
}

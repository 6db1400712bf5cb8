/*
 * Calls accion_secundaria(true) directly on what Cartera holds, bypassing Controlador; empty hands
 * do nothing.
 */
#include "Scripts/UI/Soltar.h"

#include "Scripts/Cartera.h"

void Soltar::onPointerDown(engine::PointerEventData&) {
    Cartera* cartera = Cartera::cartera.get();
    if (cartera && cartera->contiene_algo()) cartera->obtener_contenido()->accion_secundaria(true);
}

/*
 * Polls the weapon in hand on each update to switch its own image, and passes presses to the
 * shared Controlador.
 */
#include "Scripts/UI/BotonDisparar.h"

#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"

void BotonDisparar::awake() {
    boton = getComponent<engine::Image>();
}

void BotonDisparar::update() {
    Cartera* cartera = Cartera::cartera.get();
    // An empty hand ends the test before cargada is read.
    if (boton) boton->setEnabled(cartera && cartera->arma_en_mano && cartera->arma_en_mano->cargada);
}

void BotonDisparar::onPointerDown(engine::PointerEventData&) {
    if (Controlador::controlador) Controlador::controlador->disparar();
}

#include "Scripts/UI/BotonArrojar.h"

#include "Scripts/Cartera.h"

void BotonArrojar::awake() {
    boton = getComponent<engine::Image>();
}

void BotonArrojar::update() {
    if (boton) boton->setEnabled(Cartera::cartera && Cartera::cartera->contiene_hueso());
}

// Takes the press, so that it reaches nothing behind the button.
void BotonArrojar::onPointerDown(engine::PointerEventData&) {}

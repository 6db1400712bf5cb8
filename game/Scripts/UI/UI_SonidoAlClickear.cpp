/*
 * Passes a pointer press on to the EstadoMenu found at creation; without one the press does
 * nothing.
 */
#include "Scripts/UI/UI_SonidoAlClickear.h"

#include "Scripts/EstadoMenu.h"

#include "engine/core/Runtime.h"

void UI_SonidoAlClickear::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
}

void UI_SonidoAlClickear::onPointerDown(engine::PointerEventData&) {
    if (estadoMenu) estadoMenu->selector_de_dificultad_desplegado();
}

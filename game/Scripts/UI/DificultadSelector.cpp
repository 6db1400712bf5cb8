/*
 * Finds its dropdown and the menu once in awake, then reassigns the menu's dificultadCheck in
 * update whenever the two differ.
 */
#include "Scripts/UI/DificultadSelector.h"

#include "Scripts/EstadoMenu.h"

#include "engine/core/Runtime.h"

void DificultadSelector::awake() {
    dropdown = getComponent<engine::Dropdown>();
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
}

void DificultadSelector::update() {
    if (estadoMenu && estadoMenu->dificultadCheck != dropdown) estadoMenu->dificultadCheck = dropdown;
}

void DificultadSelector::reflect(engine::Reflector<DificultadSelector>&) {}

/*
 * Finds Exterior once at creation and, on each press, starts its Saltar routine on Exterior
 * itself.
 */
#include "Scripts/UI/UI_Saltar.h"

#include "Scripts/Exterior.h"

#include "engine/core/Runtime.h"

void UI_Saltar::awake() {
    exterior = engine::findObjectOfType<Exterior>();
}

void UI_Saltar::onPointerDown(engine::PointerEventData&) {
    if (exterior) exterior->startRoutine(exterior->Saltar());
}

void UI_Saltar::reflect(engine::Reflector<UI_Saltar>&) {}

/*
 * Plays the witch's laugh on request, through the singleton that its awake registers; without the
 * editor's sound source a request does nothing.
 */
#include "EventosEspeciales/Halloween/HalloweenRisaBruja.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/scene/Fields.h"

void HalloweenRisaBruja::awake() {
    Instance(this);
    campos_presentes(*this, {{"risaBruja", bool(risaBruja)}});
}

void HalloweenRisaBruja::Reproducir() {
    if (risaBruja) risaBruja->play();
}

void HalloweenRisaBruja::reflect(engine::Reflector<HalloweenRisaBruja>& r) {
    r.field("risaBruja", &HalloweenRisaBruja::risaBruja);
}

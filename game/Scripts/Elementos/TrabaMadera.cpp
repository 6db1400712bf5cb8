/*
 * Lets the plank fall and reports one lock to PuertaFinal. Caer reports on every call, so it
 * relies on TrabaClavo calling it only when the shared counter reaches exactly two.
 */
#include "Scripts/Elementos/TrabaMadera.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void TrabaMadera::awake() {
    rb = getComponent<engine::Rigidbody>();
}

void TrabaMadera::start() {
    // Without its body the plank still counts when it comes loose; it only cannot fall.
    campos_presentes(*this, {{"rb", bool(rb)}});
}

void TrabaMadera::Caer() {
    if (rb) {
        rb->setKinematic(false);
        rb->setUseGravity(true);
    }
    Sonidos::reproducir(&Sonidos::madera_rompiendose, transform().position(), 0.5f);
    PuertaFinal::traba_desbloqueada();
}

void TrabaMadera::reflect(engine::Reflector<TrabaMadera>& r) {
    // Being registered, the counter can start from scene data; the nails add to that value.
    r.field("clavosSacados", &TrabaMadera::clavosSacados);
}

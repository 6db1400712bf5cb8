/*
 * Drops a hook once: its body is handed to gravity, PuertaFinal is told of one lock undone, and
 * the object is deactivated by a timer.
 */
#include "Scripts/Elementos/Gancho.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Elementos/PuertaFinal.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

void Gancho::awake() {
    body = getComponent<engine::Rigidbody>();
}

void Gancho::start() {
    inerte = !campos_presentes(*this, {{"body", bool(body)}});
}

void Gancho::destruir() {
    // Keeps a second hit from counting as another lock, and a missing body from being used.
    if (esta_roto || inerte) return;
    body->setKinematic(false);
    body->setUseGravity(true);
    esta_roto = true;
    PuertaFinal::traba_desbloqueada();
    invoke("desactivar", 3.0f);
}

void Gancho::desactivar() {
    gameObject().setActive(false);
}

void Gancho::reflect(engine::Reflector<Gancho>& r) {
    r.method("desactivar", &Gancho::desactivar);
}

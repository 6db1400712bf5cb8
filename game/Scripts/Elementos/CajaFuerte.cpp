/*
 * Opens the safe once, when the code is in hand and the mirror is broken. Both conditions reach
 * the action through the hooks at the end, and the collider then follows the action.
 */
#include "Scripts/Elementos/CajaFuerte.h"

#include "Scripts/Elementos/Codigo.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void CajaFuerte::awake() {
    ElementoConHerramienta::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
    coll = getComponent<engine::Collider>();
}

// Seen and used only while it can be opened.
void CajaFuerte::update() {
    ElementoConHerramienta::update();
    // Reads accion as the base update has left it, so that call has to come first.
    if (coll) coll->setEnabled(accion != Accion::SinAccion);
}

void CajaFuerte::accion_general() {
    if (!espejo_roto()) return;
    abierta = true;
    if (animator) animator->play("Abrir");
    // Takes the safe out of view at once instead of waiting for the next update.
    if (coll) coll->setEnabled(false);
    Sonidos::reproducir(&Sonidos::abrir_puerta_de_metal, transform().position(), 0.2f);
    if (outline) engine::destroy(*outline);
}

bool CajaFuerte::espejo_roto() const {
    return espejo && espejo->ya_esta_roto;
}

bool CajaFuerte::herramienta_en_mano() const {
    return en_mano<Codigo>();
}

bool CajaFuerte::hecha() const {
    // An intact or unassigned mirror counts as done, which keeps the action back; breaking it
    // turns this false until abierta is set.
    return abierta || !espejo_roto();
}

void CajaFuerte::reflect(engine::Reflector<CajaFuerte>& r) {
    r.base<Elemento>()
        .field("espejo", &CajaFuerte::espejo)
        .field("abierta", &CajaFuerte::abierta)
        .field("outline", &CajaFuerte::outline);
}

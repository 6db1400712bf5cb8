/*
 * Keeps the jewelry box's action in step with the trunk and gives the vise its steps for holding
 * and breaking the box. update derives the action each frame from the trunk's state and colocada,
 * so a change to either shows at the next update. The vise's methods work on the box's own
 * collider and body, or on the lists of colliders and pieces set in the editor.
 */
#include "Scripts/Elementos/CajaDeMadera.h"

#include "Scripts/Elementos/Baul.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void CajaDeMadera::awake() {
    ObjetoConModelo::awake();
    colider = getComponent<engine::BoxCollider>();
    body = getComponent<engine::Rigidbody>();
}

void CajaDeMadera::update() {
    asignar_accion(baul_abierto() && !colocada ? Accion::Agarrar : Accion::SinAccion, true);
}

// The flag makes the next update withdraw the action, and no method here clears it.
void CajaDeMadera::colocar() {
    colocada = true;
    if (colider) colider->setEnabled(false);
}

// Kinematic and without gravity, the box stays where it is put; explotar does the reverse, but to
// the pieces and not to this body.
void CajaDeMadera::inmovilizar() {
    if (!body) return;
    body->setKinematic(true);
    body->setUseGravity(false);
}

void CajaDeMadera::trigger(bool estado) {
    for (const engine::Ref<engine::BoxCollider>& collider : box_colliders) {
        if (collider) collider->setTrigger(estado);
    }
}

// Each piece becomes a free body that falls under gravity; empty slots in the list are skipped.
void CajaDeMadera::explotar() {
    for (const engine::Ref<engine::Rigidbody>& trozo : trozos) {
        if (!trozo) continue;
        trozo->setKinematic(false);
        trozo->setUseGravity(true);
    }
    Sonidos::reproducir(&Sonidos::caja_rompiendose, transform().position(), 0.15f);
}

// The take asks only for the open trunk; the vise's box is kept out by its action.
bool CajaDeMadera::se_puede_agarrar() const {
    return baul_abierto();
}

// Without a trunk assigned the box counts as locked in and is never offered.
bool CajaDeMadera::baul_abierto() const {
    return baul && baul->abierto;
}

ObjetoConModelo::ModeloEnMano CajaDeMadera::modelo_en_mano() const {
    return {ObjetosEnMano::caja_de_madera.get(), "E_Caja"};
}

engine::GameObject* CajaDeMadera::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.joyero.get();
}

void CajaDeMadera::outlines_destino(bool encendidos) {
    encender(outlinesMorza, encendidos);
}

void CajaDeMadera::reflect(engine::Reflector<CajaDeMadera>& r) {
    r.base<Objeto>()
        .field("trozos", &CajaDeMadera::trozos)
        .field("box_colliders", &CajaDeMadera::box_colliders)
        .field("outlinesMorza", &CajaDeMadera::outlinesMorza)
        .field("baul", &CajaDeMadera::baul)
        .field("colocada", &CajaDeMadera::colocada);
}

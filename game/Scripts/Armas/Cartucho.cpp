/*
 * Turns a use of the shell into a reload: it looks in Cartera for an unloaded Escopeta, sets its
 * cargada, deactivates itself and raises consumido for whoever listens.
 */
#include "Scripts/Armas/Cartucho.h"

#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Cartera.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void Cartucho::awake() {
    Objeto::awake();
    escopeta = gameObject().runtime().findObjectOfType<Escopeta>(true);
    body = getComponent<engine::Rigidbody>();
    box_collider = getComponent<engine::BoxCollider>();
}

void Cartucho::accion_general() {
    // The weapon in the hands is the one loaded: the shotgun found at creation may be gone.
    Cartera* cartera = Cartera::cartera.get();
    // The cast gives null for empty hands and for another weapon such as the blowgun alike, so in
    // both cases the shell is not spent.
    auto* enMano = cartera ? dynamic_cast<Escopeta*>(cartera->arma_en_mano.get()) : nullptr;
    if (!enMano || enMano->cargada) return;
    Sonidos::reproducir(&Sonidos::escopeta_recarga, transform().position(), 0.5f);
    enMano->cargada = true;
    gameObject().setActive(false);
    consumido.raise(*this);
}

void Cartucho::reflect(engine::Reflector<Cartucho>& r) {
    r.base<Objeto>();
}

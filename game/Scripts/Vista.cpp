/*
 * Casts up to two rays per frame from its own transform and keeps the results for others to read.
 * At most one of the two element fields is set after lateUpdate, since the second ray is cast only
 * when the first finds no element.
 */
#include "Scripts/Vista.h"

#include "Scripts/Cartera.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"

void Vista::awake() {
    vista = this;
}

void Vista::lateUpdate() {
    std::uint32_t principal = engine::LayerMask::getMask(
        {"Elemento", "ElementoConColision", "Hueso", "Estatico", "ElementoDinamicoDelEscenario"});
    elemento_en_vista = elemento_en_rayo(principal);
    elemento_dormido_en_vista = nullptr;
    if (elemento_en_vista) return;
    // Adds to the first mask instead of replacing it, so whatever blocked the first ray still
    // blocks this one.
    Elemento* dormido = elemento_en_rayo(principal | engine::LayerMask::getMask({"RealTimeLight"}));
    // An Objeto is dropped here, so it never counts as sleeping.
    if (dormido && !dynamic_cast<Objeto*>(dormido)) elemento_dormido_en_vista = dormido;
}

int Vista::obtener_elemento() const {
    if (Cartera::cartera && Cartera::cartera->contiene_hueso()) return -1;
    // Null is tested before accion is read.
    if (!elemento_en_vista || elemento_en_vista->accion == Elemento::Accion::SinAccion) return -1;
    return int(elemento_en_vista->accion);
}

Elemento* Vista::elemento_en_rayo(std::uint32_t mascara) const {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(transform().position(), transform().forward(), hit, distancia_minima,
                                  mascara)) {
        return nullptr;
    }
    // The hit's transform is the body's when the collider belongs to one.
    return hit.transform->gameObject().getComponent<Elemento>();
}

void Vista::reflect(engine::Reflector<Vista>& r) {
    r.field("distancia_minima", &Vista::distancia_minima);
}

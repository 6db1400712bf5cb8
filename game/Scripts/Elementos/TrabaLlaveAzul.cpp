/*
 * Frees the padlock and the chain as falling bodies, reports one lock to PuertaFinal at once and
 * leaves the removal of the object to a delayed call. Opening and disappearing are separate steps,
 * so the door's count does not wait for the fall.
 */
#include "Scripts/Elementos/TrabaLlaveAzul.h"

#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void TrabaLlaveAzul::awake() {
    ElementoConHerramienta::awake();
    rb = getComponent<engine::Rigidbody>();
}

void TrabaLlaveAzul::start() {
    ElementoConHerramienta::start();
    requiere_referencias({{"candado", bool(candado)}, {"rb", bool(rb)}});
}

void TrabaLlaveAzul::accion_general() {
    if (!puede_usarse()) return;
    for (engine::Rigidbody* body : {candado.get(), rb.get()}) {
        body->setKinematic(false);
        body->setUseGravity(true);
    }
    // hecha() returns this flag, so from here on the lock counts as done.
    abierto = true;
    Sonidos::reproducir(&Sonidos::desbloquear_candado, transform().position(), 0.35f);
    PuertaFinal::traba_desbloqueada();
    // The string is the name under which reflect registers the method; rename both together.
    invoke("desactivar", 3.0f);
    destruir(outlines);
}

void TrabaLlaveAzul::desactivar() {
    gameObject().setActive(false);
}

bool TrabaLlaveAzul::herramienta_en_mano() const {
    return en_mano<LlaveAzul>();
}

void TrabaLlaveAzul::reflect(engine::Reflector<TrabaLlaveAzul>& r) {
    r.base<Elemento>()
        .field("candado", &TrabaLlaveAzul::candado)
        .field("outlines", &TrabaLlaveAzul::outlines)
        .method("desactivar", &TrabaLlaveAzul::desactivar);
}

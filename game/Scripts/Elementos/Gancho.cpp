#include "Scripts/Elementos/Gancho.h"

#include "Scripts/Elementos/PuertaFinal.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

void Gancho::awake() {
    body = getComponent<engine::Rigidbody>();
}

void Gancho::destruir() {
    if (esta_roto) return;
    if (body) {
        body->setKinematic(false);
        body->setUseGravity(true);
    }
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

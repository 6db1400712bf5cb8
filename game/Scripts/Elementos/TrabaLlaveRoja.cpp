/*
 * Opens the padlock by animation instead of physics and reports one lock to PuertaFinal in the
 * same call, without waiting for the animation to end. The animator comes from awake and is
 * checked in start.
 */
#include "Scripts/Elementos/TrabaLlaveRoja.h"

#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void TrabaLlaveRoja::awake() {
    ElementoConHerramienta::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
}

void TrabaLlaveRoja::start() {
    ElementoConHerramienta::start();
    requiere_referencias({{"animator", bool(animator)}});
}

void TrabaLlaveRoja::accion_general() {
    if (!puede_usarse()) return;
    animator->play("Abrir");
    abierto = true;
    Sonidos::reproducir(&Sonidos::desbloquear_candado, transform().position(), 0.35f);
    PuertaFinal::traba_desbloqueada();
}

bool TrabaLlaveRoja::herramienta_en_mano() const {
    return en_mano<LlaveRoja>();
}

void TrabaLlaveRoja::reflect(engine::Reflector<TrabaLlaveRoja>& r) {
    // Only the base data is registered: the animator is looked up at run time.
    r.base<Elemento>();
}

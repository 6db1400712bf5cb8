/*
 * Answers the base class's questions about tool and completion, and on use sets abierto, the flag
 * CajaDeMadera polls to let itself be taken.
 */
#include "Scripts/Elementos/Baul.h"

#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

void Baul::awake() {
    ElementoConHerramienta::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
}

void Baul::accion_general() {
    if (animator) animator->play("Abrir");
    Sonidos::reproducir(&Sonidos::baul_abrir, transform().position(), 0.35f);
    abierto = true;
}

bool Baul::herramienta_en_mano() const {
    return en_mano<LlaveOxidada>();
}

bool Baul::hecha() const {
    // Constant, not tied to abierto; a repeated use merely sets that flag to true again.
    return false;
}

void Baul::reflect(engine::Reflector<Baul>& r) {
    r.base<Elemento>().field("abierto", &Baul::abierto);
}

#include "Scripts/Elementos/Baul.h"

#include "Scripts/Cartera.h"
#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

void Baul::awake() {
    Elemento::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
}

void Baul::update() {
    Elemento::update();
    asignar_accion(Cartera::sostiene<LlaveOxidada>() ? Accion::Agarrar : Accion::SinAccion, true);
}

void Baul::accion_general() {
    if (animator) animator->play("Abrir");
    Sonidos::reproducir(&Sonidos::baul_abrir, transform().position(), 0.35f);
    abierto = true;
}

void Baul::reflect(engine::Reflector<Baul>& r) {
    r.base<Elemento>().field("abierto", &Baul::abierto);
}

#include "Scripts/Elementos/CortadorDeElectricidad.h"

#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Pasadiso.h"
#include "Scripts/Elementos/Pinza.h"

#include "engine/scene/Fields.h"

void CortadorDeElectricidad::awake() {
    Elemento::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
}

void CortadorDeElectricidad::update() {
    Elemento::update();
    asignar_accion(Cartera::sostiene<Pinza>() ? Accion::Cortar : Accion::SinAccion, true);
}

void CortadorDeElectricidad::cortar() {
    if (animator) animator->play("Cortar");
    if (pasadiso) pasadiso->con_electricidad = false;
    cortado = true;
}

void CortadorDeElectricidad::reflect(engine::Reflector<CortadorDeElectricidad>& r) {
    r.base<Elemento>()
        .field("pasadiso", &CortadorDeElectricidad::pasadiso)
        .field("cortado", &CortadorDeElectricidad::cortado);
}

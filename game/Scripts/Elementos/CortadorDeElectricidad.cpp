/*
 * Plays a cut animation and marks a passage as unpowered when used with the Pinza in hand.
 */
#include "Scripts/Elementos/CortadorDeElectricidad.h"

#include "Scripts/Elementos/Pasadiso.h"
#include "Scripts/Elementos/Pinza.h"

#include "engine/scene/Fields.h"

void CortadorDeElectricidad::awake() {
    ElementoConHerramienta::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
}

void CortadorDeElectricidad::cortar() {
    if (animator) animator->play("Cortar");
    if (pasadiso) pasadiso->con_electricidad = false;
    cortado = true;
}

bool CortadorDeElectricidad::herramienta_en_mano() const {
    return en_mano<Pinza>();
}

// Never done: the action stays on offer while the tool is held, even after cortado is set, unless
// the fixture is inert.
bool CortadorDeElectricidad::hecha() const {
    return false;
}

void CortadorDeElectricidad::reflect(engine::Reflector<CortadorDeElectricidad>& r) {
    r.base<Elemento>()
        .field("pasadiso", &CortadorDeElectricidad::pasadiso)
        .field("cortado", &CortadorDeElectricidad::cortado);
}

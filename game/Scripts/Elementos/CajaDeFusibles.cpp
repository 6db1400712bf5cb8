/*
 * Lets the wire cutters cut the box once, and only after its mount has fallen. The mount's state
 * is read from Inestable each time hecha() is asked, and the cut is passed on to
 * TrabaElectricidad.
 */
#include "Scripts/Elementos/CajaDeFusibles.h"

#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/Inestable.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void CajaDeFusibles::awake() {
    ElementoConHerramienta::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
    engine::Transform* padre = transform().parent();
    // Searching from the parent also reaches a mount that is a sibling of this object; without a
    // parent the search starts at the object itself.
    inestable = (padre ? padre->gameObject() : gameObject()).getComponentInChildren<Inestable>(true);
}

// The final door's locks come after the house in the scene.
void CajaDeFusibles::start() {
    visor = engine::findObjectOfType<TrabaElectricidad>(true);
}

void CajaDeFusibles::accion_general() {
    // Keeps a second use from replaying the cut and signalling the lock again.
    if (cortado) return;
    if (animator) animator->play("Cortar");
    if (visor) visor->Cortar1();
    Sonidos::reproducir(&Sonidos::cortar, transform().position(), 0.3f);
    cortado = true;
    destruir(outlines);
}

bool CajaDeFusibles::herramienta_en_mano() const {
    return en_mano<Pinza>();
}

bool CajaDeFusibles::hecha() const {
    // Also means "nothing to do yet": uncut with caido false gives true, and so does a missing
    // mount.
    return cortado || !inestable || !inestable->caido;
}

void CajaDeFusibles::reflect(engine::Reflector<CajaDeFusibles>& r) {
    r.base<Elemento>()
        .field("cortado", &CajaDeFusibles::cortado)
        .field("outlines", &CajaDeFusibles::outlines);
}

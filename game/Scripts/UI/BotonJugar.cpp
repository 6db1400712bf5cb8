/*
 * Branches on tipo: the folder's button calls Jugar at once, the other starts a nudge and opens
 * the folder. The press handler and the routine share animacion and origen, so a new press can
 * undo a nudge still running.
 */
#include "Scripts/UI/BotonJugar.h"

#include "Scripts/EstadoMenu.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void BotonJugar::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
    rectTransform = &engine::RectTransform::ensure(gameObject());
}

void BotonJugar::onPointerDown(engine::PointerEventData&) {
    if (!estadoMenu) return;
    if (tipo == Tipo::Carpeta) {
        estadoMenu->reproducir_sonido_seleccionar(2, 0.5f);
        estadoMenu->Jugar();
        return;
    }
    estadoMenu->reproducir_sonido_seleccionar(1, 0.5f);
    if (animacion) {
        // A nudge cut short would leave the button where it had pushed it.
        stopRoutine(animacion);
        rectTransform->setAnchoredPosition(origen);
    }
    animacion = startRoutine(Empujar());
    estadoMenu->ActivarCarpeta(0.2f);
}

engine::Routine BotonJugar::Empujar() {
    // Must be read at rest: from (100, 50) the button moves to (110, 55), and a nudge starting
    // there would take that as its origin.
    origen = rectTransform->anchoredPosition();
    rectTransform->setAnchoredPosition(origen + engine::Vector2(10.0f, 5.0f));
    co_await engine::waitForSeconds(0.1f);
    rectTransform->setAnchoredPosition(origen);
}

void BotonJugar::reflect(engine::Reflector<BotonJugar>& r) {
    r.field("tipo", &BotonJugar::tipo).routine("Empujar", &BotonJugar::Empujar);
}

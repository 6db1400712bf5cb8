/*
 * Sends a press to the menu's state object and, while enabled, listens to the language manager to
 * switch between two flags. onEnable and onDisable must stay a matching pair, or a disabled button
 * would still be called or an enabled one be added twice.
 */
#include "Scripts/UI/BotonOpciones.h"

#include "Scripts/EstadoMenu.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void BotonOpciones::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
}

void BotonOpciones::onEnable() {
    if (ManagerIdioma::managerIdioma)
        ManagerIdioma::managerIdioma->OnLanguageChanged.add(this, &BotonOpciones::EnableCorrespondingFlag);
}

void BotonOpciones::onDisable() {
    // The manager is tested again here, since it may be gone by the time the button is disabled.
    if (ManagerIdioma::managerIdioma)
        ManagerIdioma::managerIdioma->OnLanguageChanged.remove(this, &BotonOpciones::EnableCorrespondingFlag);
}

void BotonOpciones::onPointerDown(engine::PointerEventData&) {
    if (!estadoMenu) return;
    estadoMenu->reproducir_sonido_seleccionar(1, 0.5f);
    estadoMenu->ActivarOpciones(0.2f);
}

void BotonOpciones::EnableCorrespondingFlag() {
    // The language is used as a truth value: zero, or no manager, shows the English flag and any
    // other value the Spanish one.
    bool español = ManagerIdioma::managerIdioma && ManagerIdioma::managerIdioma->ObtenerIdioma();
    if (flagSpain) flagSpain->setActive(español);
    if (flagEngland) flagEngland->setActive(!español);
}

void BotonOpciones::reflect(engine::Reflector<BotonOpciones>& r) {
    r.field("flagSpain", &BotonOpciones::flagSpain)
        .field("flagEngland", &BotonOpciones::flagEngland)
        .method("EnableCorrespondingFlag", &BotonOpciones::EnableCorrespondingFlag);
}

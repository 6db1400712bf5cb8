/*
 * Finds the menu's state object at creation and uses it just to sound the click at half volume.
 */
#include "Scripts/UI/BotonSkins.h"

#include "Scripts/EstadoMenu.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void BotonSkins::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
}

void BotonSkins::onPointerDown(engine::PointerEventData&) {
    // Without that object a press does nothing here.
    if (estadoMenu) estadoMenu->reproducir_sonido_seleccionar(1, 0.5f);
}

void BotonSkins::reflect(engine::Reflector<BotonSkins>& r) {
    r.field("flagSpain", &BotonSkins::flagSpain).field("flagEngland", &BotonSkins::flagEngland);
}

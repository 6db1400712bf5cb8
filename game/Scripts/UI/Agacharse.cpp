/*
 * Passes a press to the player's controller and sets the controller's top left image from the
 * stance it returns.
 */
#include "Scripts/UI/Agacharse.h"

#include "Scripts/Controlador.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

#include <fmt/format.h>

void Agacharse::awake() {
    // A short list is only reported here; the press tests the size again, so the crouch still
    // works and just the picture stays as it was.
    if (iconos.size() < 2) {
        engine::Log::error(fmt::format("Agacharse en '{}': iconos tiene {} imágenes y necesita 2",
                                       gameObject().name(), iconos.size()));
    }
}

void Agacharse::onPointerDown(engine::PointerEventData&) {
    Controlador* controlador = Controlador::controlador.get();
    if (!controlador) return;
    bool agachado = controlador->agacharse(false);
    if (controlador->imagenSuperiorIzquierda && iconos.size() >= 2) {
        controlador->imagenSuperiorIzquierda->sprite = iconos[agachado ? 0 : 1];
    }
}

void Agacharse::reflect(engine::Reflector<Agacharse>& r) {
    r.field("iconos", &Agacharse::iconos);
}

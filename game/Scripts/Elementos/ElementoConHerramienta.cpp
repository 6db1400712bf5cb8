/*
 * Decides anew each frame whether an element that needs a tool offers its action: it must be
 * usable and the tool in hand, otherwise the action is SinAccion.
 */
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/Runtime.h"

void ElementoConHerramienta::update() {
    Elemento::update();
    asignar_accion(puede_usarse() && herramienta_en_mano() ? accion_ofrecida() : Accion::SinAccion, true);
}

void ElementoConHerramienta::requiere_referencias(
    std::initializer_list<std::pair<std::string_view, bool>> campos) {
    inerte = !campos_presentes(*this, campos);
}

void ElementoConHerramienta::destruir(const std::vector<engine::Ref<engine::Outline>>& outlines) {
    for (const engine::Ref<engine::Outline>& outline : outlines) {
        // Destroys the outline component, not the object that carries it.
        if (outline) engine::destroy(*outline);
    }
}

/*
 * Gives animation events two actions, one that stops an animator and one that colours a material
 * by list index. Unset references are skipped.
 */
#include "Scripts/Eventos/EventosAnimacion.h"

#include "Scripts/Eventos/IndiceDeEvento.h"

#include "engine/scene/Fields.h"

void EventosAnimacion::desactivar_animator() {
    if (animator) animator->setEnabled(false);
}

void EventosAnimacion::cambiar_color_material(int index) {
    // The index is checked first, so a bad one is logged even when no material is set.
    if (!indice_valido(*this, index, colores.size()) || !material) return;
    material->setColor(colores[index]);
}

void EventosAnimacion::reflect(engine::Reflector<EventosAnimacion>& r) {
    r.field("animator", &EventosAnimacion::animator)
        .field("material", &EventosAnimacion::material)
        .field("colores", &EventosAnimacion::colores)
        .method("desactivar_animator", &EventosAnimacion::desactivar_animator)
        .method("cambiar_color_material", &EventosAnimacion::cambiar_color_material);
}

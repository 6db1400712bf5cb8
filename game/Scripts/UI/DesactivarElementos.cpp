/*
 * Gathers the mesh renderers once at start and, on each press, changes them all in the way tipo
 * selects.
 */
#include "Scripts/UI/DesactivarElementos.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void DesactivarElementos::start() {
    for (engine::MeshRenderer* renderer : engine::findObjectsOfType<engine::MeshRenderer>())
        render.emplace_back(renderer);
}

void DesactivarElementos::onPointerDown(engine::PointerEventData&) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : render) {
        // Skips the ones gone since start; those created later are not in the list.
        if (!renderer) continue;
        // Tipo1 flips each renderer from its own state, so a second press restores it; Tipo2 drops
        // the materials for good.
        if (tipo == Tipo::Tipo1)
            renderer->setEnabled(!renderer->enabled());
        else if (tipo == Tipo::Tipo2)
            renderer->setSharedMaterials({});
    }
}

void DesactivarElementos::reflect(engine::Reflector<DesactivarElementos>& r) {
    r.field("tipo", &DesactivarElementos::tipo);
}

/*
 * Hides the list entry whose index the animation event passes.
 */
#include "Scripts/Eventos/EventosObjetos.h"

#include "Scripts/Eventos/IndiceDeEvento.h"

#include "engine/scene/Fields.h"

void EventosObjetos::desactivar_objeto(int index) {
    // The range check must stay first: it guards the list access that follows it.
    if (indice_valido(*this, index, objetos.size()) && objetos[index]) objetos[index]->setActive(false);
}

void EventosObjetos::reflect(engine::Reflector<EventosObjetos>& r) {
    r.field("objetos", &EventosObjetos::objetos)
        .method("desactivar_objeto", &EventosObjetos::desactivar_objeto);
}

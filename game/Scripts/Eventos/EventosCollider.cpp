/*
 * Lets an animation event turn the trigger named in the scene data into a solid collider, or does
 * nothing if none is set.
 */
#include "Scripts/Eventos/EventosCollider.h"

#include "engine/scene/Fields.h"

void EventosCollider::desactivar_is_trigger() {
    if (collider) collider->setTrigger(false);
}

void EventosCollider::reflect(engine::Reflector<EventosCollider>& r) {
    r.field("collider", &EventosCollider::collider)
        .method("desactivar_is_trigger", &EventosCollider::desactivar_is_trigger);
}

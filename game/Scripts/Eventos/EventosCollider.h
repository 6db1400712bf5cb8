#pragma once
// Animation-event switch: makes a trigger collider solid.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

class EventosCollider : public engine::Behaviour {
public:
    engine::Ref<engine::Collider> collider;

    void desactivar_is_trigger();

    static void reflect(engine::Reflector<EventosCollider>& r);
};

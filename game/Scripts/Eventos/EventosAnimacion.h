/*
 * Holds the targets that the event methods act on, all filled through reflection.
 */
#pragma once
// Animation-event switches: stop an animator, recolour a material from a list.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

class EventosAnimacion : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    // Shared ownership: a new colour shows on everything that uses this same material.
    std::shared_ptr<engine::Material> material;
    // With 3 colours the valid indexes are 0 to 2.
    std::vector<engine::Color> colores;

    void desactivar_animator();
    void cambiar_color_material(int index);

    static void reflect(engine::Reflector<EventosAnimacion>& r);
};

#pragma once
// Follows another transform from the root of the scene: its position at once, its rotation
// smoothed, after every frame's updates.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class Copiar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> objetivo;
    // Position and rotation both follow this one.
    bool copiar_posicion = false;
    // Declared for the editor; the rotation follows copiar_posicion.
    bool copiar_rotacion = false;
    // Per second: the fraction of the turn left that a frame makes, times its duration.
    float suavidad_rotacion = 10.0f;

    // Leaves its parent, keeping its place in the world.
    void start() override;
    void lateUpdate() override;

    static void reflect(engine::Reflector<Copiar>& r);
};

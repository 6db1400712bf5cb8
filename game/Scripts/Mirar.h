#pragma once
// A prop that turns smoothly toward its target every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class Mirar : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::Transform> objetivo;
    // The fraction of the remaining turn made each frame, whatever the frame's length.
    float suavidad = 0.0f;

    void update() override;

    static void reflect(engine::Reflector<Mirar>& r);
};

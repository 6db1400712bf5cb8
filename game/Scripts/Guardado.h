#pragma once
// Moves its object under another at creation, at a given local pose.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class Guardado : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> padre;
    engine::Vector3 posicion_local{0.0f};
    engine::Vector3 rotacion_local{0.0f};

    void awake() override;

    static void reflect(engine::Reflector<Guardado>& r);
};

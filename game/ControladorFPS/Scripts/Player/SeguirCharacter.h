#pragma once
// Moves its object between a standing and a crouched local height, following the player's
// crouch request.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FP_Controller;

class SeguirCharacter : public engine::Behaviour {
public:
    engine::Ref<FP_Controller> controlador;
    static constexpr float posicion_y_parado = 0.65f;
    static constexpr float posicion_y_agachado = 0.05f;

    void awake() override;
    void update() override;
};

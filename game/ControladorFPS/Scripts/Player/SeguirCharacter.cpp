/*
 * Eases its object's local height toward the standing or crouched value, read from the
 * controller's crouch request each frame.
 */
#include "ControladorFPS/Scripts/Player/SeguirCharacter.h"

#include "ControladorFPS/Scripts/Player/FP_Controller.h"

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

void SeguirCharacter::awake() {
    controlador = engine::findObjectOfType<FP_Controller>();
}

void SeguirCharacter::update() {
    if (!controlador) return;
    float y = controlador->crouch ? posicion_y_agachado : posicion_y_parado;
    // At 0.02 s per frame t is 0.2, so 0.65 heads for 0.05 by way of 0.53; from 0.1 s up it
    // arrives in one frame.
    float t = engine::math::clamp01(10.0f * engine::Time::deltaTime());
    transform().setLocalPosition(engine::math::slerp(transform().localPosition(), {0.0f, y, 0.0f}, t));
}

/*
 * Turns the two keys into a direction of 1, -1 or 0 and shifts the position by it, logging the
 * direction and the frame time on every frame.
 */
#include "Scripts/MurcielagoMovimiento.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

void MurcielagoMovimiento::update() {
    // D wins when both keys are held.
    float direccion = engine::Input::getKey("d") ? 1.0f : engine::Input::getKey("a") ? -1.0f : 0.0f;
    engine::Log::message(fmt::format("{}", direccion));
    float dt = engine::Time::deltaTime();
    // Scaled by the frame time: speed 5 over 0.02 s moves 0.1 units.
    transform().setPosition(transform().position() + engine::Vector3{direccion * moveSpeed * dt, 0.0f, 0.0f});
    engine::Log::message(fmt::format("{}", dt));
}

void MurcielagoMovimiento::reflect(engine::Reflector<MurcielagoMovimiento>& r) {
    r.field("moveSpeed", &MurcielagoMovimiento::moveSpeed)
        .field("jumpForce", &MurcielagoMovimiento::jumpForce)
        .field("gravity", &MurcielagoMovimiento::gravity)
        .field("verticalVelocity", &MurcielagoMovimiento::verticalVelocity);
}

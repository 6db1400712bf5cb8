#pragma once
// A developer's movement test: D and A move the object along the world x axis.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class MurcielagoMovimiento : public engine::Behaviour {
public:
    float moveSpeed = 5.0f;
    // Unused.
    float jumpForce = 7.0f;
    float gravity = 20.0f;
    float verticalVelocity = 0.0f;

    void update() override;

    static void reflect(engine::Reflector<MurcielagoMovimiento>& r);
};

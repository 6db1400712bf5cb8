#pragma once
// The kit's demonstration weapon: shoots at a fixed rate while the shot button is held and
// reloads after the reload button is let go.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

class FP_Input;

class WeaponExample : public engine::Behaviour {
public:
    engine::Ref<FP_Input> playerInput;
    // Seconds between shots.
    float shootRate = 0.15f;
    float reloadTime = 1.0f;
    // Shots left.
    int ammoCount = 15;
    // The capacity.
    int ammo = 0;
    // When the next shot is allowed.
    float delay = 0.0f;
    bool reloading = false;

    void start() override;
    void update() override;

    engine::Routine Reload();

    static void reflect(engine::Reflector<WeaponExample>& r);
};

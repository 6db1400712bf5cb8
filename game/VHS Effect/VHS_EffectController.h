#pragma once
// Switches the VHS and TV effects on its object with the user's VHS setting, while enabled.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class VHS_EffectController : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    // Enables (true) or disables (false) both effects at once.
    void OnSettingsVHSeffectChange(bool active);

    static void reflect(engine::Reflector<VHS_EffectController>& r);
};

#pragma once
// The HUD's hour label: each time it is shown it reads the scene's hour, and names the last one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class UI_Hora : public engine::Behaviour {
public:
    // Its own text, taken at creation.
    engine::Ref<engine::Text> texto;

    void awake() override;
    void onEnable() override;
};

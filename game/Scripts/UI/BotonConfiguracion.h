#pragma once
// The HUD's settings button, acting when a pointer goes down on it: a click on the player's
// camera, the settings panel shown and the game paused. Only a press that shows the panel
// pauses, so a second press while it is open cannot leave time stopped after one resume.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

class BotonConfiguracion : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // The sound source of the first-person camera's object, found at creation.
    engine::Ref<engine::AudioSource> fuente;

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;
};

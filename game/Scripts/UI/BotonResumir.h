#pragma once
// The settings panel's resume button, acting when a pointer goes down on it: a click on the
// player's camera, the panel hidden and the pause lifted. Only a press that hides the panel
// resumes, so the pause stays paired with the one its opening made.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

class BotonResumir : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // The sound source of the first-person camera's object, found at creation.
    engine::Ref<engine::AudioSource> fuente;

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;
};

#pragma once
// The HUD's drop button: drops or throws what the hands hold, as the key "r" does.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class DejarCaer : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

#pragma once
// The HUD's drop-mask button, active while the mask is worn: throws the mask off.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class SoltarMascara : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

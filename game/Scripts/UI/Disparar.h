#pragma once
// A shoot button that fires the weapon in hand, loaded or not.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class Disparar : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

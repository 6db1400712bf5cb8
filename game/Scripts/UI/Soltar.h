#pragma once
// A drop button that lets go of what the hands hold without pulling a held bone first.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class Soltar : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

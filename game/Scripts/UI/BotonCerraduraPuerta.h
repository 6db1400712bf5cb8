#pragma once
// The HUD's lock button: locks or unlocks the door in view, as the key "l" does.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class BotonCerraduraPuerta : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

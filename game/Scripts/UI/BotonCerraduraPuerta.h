#pragma once
// The HUD's lock button: a tap locks or unlocks the door in view, as the key "l" does. It sits
// over the look pad, so a drag that starts on it is handed to the pad and turns the view.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class BotonCerraduraPuerta : public engine::Behaviour,
                             public engine::IPointerClickHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler {
public:
    void onPointerClick(engine::PointerEventData& eventData) override;
    // Past the drag threshold: the touch is the look pad's from its start, and no tap.
    void onBeginDrag(engine::PointerEventData& eventData) override;
    // Never reached: the drag is the pad's once it begins.
    void onDrag(engine::PointerEventData&) override {}
};

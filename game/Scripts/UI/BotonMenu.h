#pragma once
// The settings panel's menu button, acting when a pointer goes down on it: it lifts the pause
// the panel made and leaves the match for the main menu at once.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class BotonMenu : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

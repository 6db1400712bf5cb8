#pragma once
// An invisible touch surface whose drag speed turns the view in touch mode.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"

class FP_Lookpad : public engine::Behaviour {
public:
    // Screen units per second.
    engine::Vector2 touchInput{0.0f};
    engine::Vector2 prevDelta{0.0f};
    engine::Vector2 dragInput{0.0f};
    bool isPressed = false;
    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void start() override;
    void update() override;

    bool IsPressed() const { return isPressed; }
    // Screen units this frame.
    engine::Vector2 LookInput() const;
};

#pragma once
// The kit's touch button: a held state, a toggle, one-frame press and release pulses and the
// finger's drag speed. It shows brighter while held and can follow the finger.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

class FP_Button : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> myCanvas;
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.0f;
    bool Interactable = true;
    bool Dynamic = false;
    bool isPressed = false;
    bool toggle = false;
    bool clicked = false;
    bool released = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::EventTrigger> eventTrigger;
    // Screen units per second.
    engine::Vector2 touchInput{0.0f};
    engine::Vector2 prevDelta{0.0f};
    engine::Vector2 dragInput{0.0f};
    engine::Vector2 defaultPos{0.0f};
    engine::Vector2 targetPos{0.0f};
    engine::Ref<engine::RectTransform> rect;

    void start() override;
    // Presses and releases still count while paused; speed, alpha and position freeze.
    void update() override;

    bool IsPressed() const { return isPressed; }
    bool OnPress() const { return clicked; }
    bool OnRelease() const { return released; }
    bool Toggle() const { return toggle; }
    // Screen units this frame.
    engine::Vector2 MoveInput() const;

    engine::Routine WasClicked();
    engine::Routine WasReleased();

    static void reflect(engine::Reflector<FP_Button>& r);

private:
    void FollowFinger();
};

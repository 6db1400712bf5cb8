/*
 * Turns a finger's drag over a UI surface into a look speed. The listeners added in start() only
 * record pointer positions; update() divides the change since the last frame by the frame time,
 * and LookInput() multiplies it back into one frame's movement.
 */
#include "ControladorFPS/Scripts/UI/FP_Lookpad.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "ControladorFPS/Scripts/UI/TriggerEntry.h"

#include "engine/time/Time.h"

using engine::EventTriggerType;
using engine::PointerEventData;

void FP_Lookpad::start() {
    eventTrigger = getComponent<engine::EventTrigger>();
    canvasGroup = getComponent<engine::CanvasGroup>();
    // If a component is missing, no listener is added, so both positions stay zero and the look
    // input with them.
    if (!requiere(*this, bool(eventTrigger), "EventTrigger") ||
        !requiere(*this, bool(canvasGroup), "CanvasGroup")) {
        return;
    }
    addTriggerEntry(*eventTrigger, EventTriggerType::PointerDown, *this, [this](PointerEventData& e) {
        e.use();
        isPressed = true;
        // Both positions start at the touch point, so the jump from the last touch to this one
        // does not count as movement.
        prevDelta = dragInput = e.position;
    });
    addTriggerEntry(*eventTrigger, EventTriggerType::Drag, *this, [this](PointerEventData& e) {
        e.use();
        dragInput = e.position;
    });
    // No entry for the pointer going up: a touch that never drags stays pressed, but gives
    // no speed since the finger did not move.
    addTriggerEntry(*eventTrigger, EventTriggerType::EndDrag, *this, [this](PointerEventData&) {
        isPressed = false;
        touchInput = engine::Vector2(0.0f);
    });
    canvasGroup->alpha = 0.0f;
}

void FP_Lookpad::update() {
    float dt = engine::Time::deltaTime();
    // A frame without game time would divide by zero. prevDelta is left alone, so movement made
    // meanwhile counts in the next running frame.
    if (dt <= 0.0f) return;
    // A drag from x 100 to 110 in a 0.02 s frame gives 500 units per second, and LookInput() then
    // returns 10. Once dragInput stops changing, the next frame gives zero.
    touchInput = (dragInput - prevDelta) / dt;
    prevDelta = dragInput;
}

engine::Vector2 FP_Lookpad::LookInput() const {
    return touchInput * engine::Time::deltaTime();
}

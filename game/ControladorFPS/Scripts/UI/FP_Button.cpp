/*
 * Turns pointer events into button state that other code polls. The handlers added in start record
 * the press, the toggle and the finger's position, and start the one-frame pulses; update then
 * derives the drag speed from the change in position and sets the alpha. With Dynamic on, the
 * button also follows the finger and goes back to its starting place on release.
 */
#include "ControladorFPS/Scripts/UI/FP_Button.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "ControladorFPS/Scripts/UI/TriggerEntry.h"

#include "engine/scene/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransformUtility.h"

using engine::EventTriggerType;
using engine::PointerEventData;
using engine::Vector2;

void FP_Button::start() {
    canvasGroup = getComponent<engine::CanvasGroup>();
    eventTrigger = getComponent<engine::EventTrigger>();
    // The checks stop at the first missing piece, which is logged and switches the component off;
    // the code below uses both without testing them.
    if (!requiere(*this, bool(canvasGroup), "CanvasGroup") ||
        !requiere(*this, bool(eventTrigger), "EventTrigger")) {
        return;
    }
    canvasGroup->alpha = defaultAlpha;
    rect = &engine::RectTransform::ensure(gameObject());
    // Taken before FollowFinger can move the button, as this is where a release puts it back.
    defaultPos = rect->anchoredPosition();
    addTriggerEntry(*eventTrigger, EventTriggerType::PointerDown, *this, [this](PointerEventData& e) {
        e.use();
        isPressed = true;
        // Flips on the press and is left alone by the release, so it holds until the next press.
        toggle = !toggle;
        // Both start at the touch point, so the distance from the previous touch does not count as
        // a drag.
        prevDelta = dragInput = e.position;
        startRoutine("WasClicked");
    });
    addTriggerEntry(*eventTrigger, EventTriggerType::Drag, *this, [this](PointerEventData& e) {
        e.use();
        dragInput = e.position;
    });
    addTriggerEntry(*eventTrigger, EventTriggerType::PointerUp, *this, [this](PointerEventData&) {
        isPressed = false;
        touchInput = Vector2(0.0f);
        startRoutine("WasReleased");
    });
}

void FP_Button::update() {
    float dt = engine::Time::deltaTime();
    // A zero frame time would divide by zero in the speed below.
    if ((EstadoJuego::estadoJuego && EstadoJuego::estadoJuego->Paused()) || dt == 0.0f) return;
    touchInput = (dragInput - prevDelta) / dt;
    prevDelta = dragInput;
    if (!isPressed) {
        canvasGroup->alpha = defaultAlpha;
    } else if (Interactable) {
        // Interactable governs only this brightening; the press itself has already been recorded
        // by the handler.
        canvasGroup->alpha = activeAlpha;
    }
    if (Dynamic) FollowFinger();
}

void FP_Button::FollowFinger() {
    if (!isPressed) {
        rect->setAnchoredPosition(defaultPos);
        return;
    }
    if (!myCanvas) return;
    engine::RectTransform& canvasRect = engine::RectTransform::ensure(myCanvas->gameObject());
    if (engine::RectTransformUtility::screenPointToLocalPointInRectangle(
            canvasRect, dragInput, myCanvas->worldCamera.get(), targetPos)) {
        // The finger's point is local to the canvas, so it goes through the canvas transform to
        // become a world position.
        transform().setPosition(myCanvas->transform().transformPoint({targetPos.x, targetPos.y, 0.0f}));
    }
}

// Undoes the division in update: a drag of 12 units in 0.02 s is stored as 600 per second and
// comes back as 12.
Vector2 FP_Button::MoveInput() const {
    return touchInput * engine::Time::deltaTime();
}

// The flag stays up until the routine resumes on the next frame, which gives pollers a short
// window to see the press.
engine::Routine FP_Button::WasClicked() {
    clicked = true;
    co_await engine::nextFrame();
    clicked = false;
}

engine::Routine FP_Button::WasReleased() {
    released = true;
    co_await engine::nextFrame();
    released = false;
}

void FP_Button::reflect(engine::Reflector<FP_Button>& r) {
    using B = FP_Button;
    // The pointer handlers start the two routines by name, so the names registered here must match
    // the strings they pass.
    r.field("myCanvas", &B::myCanvas)
        .field("defaultAlpha", &B::defaultAlpha)
        .field("activeAlpha", &B::activeAlpha)
        .field("Interactable", &B::Interactable)
        .field("Dynamic", &B::Dynamic)
        .routine("WasClicked", &B::WasClicked)
        .routine("WasReleased", &B::WasReleased);
}

/*
 * Turns the finger's place on the screen into a movement vector no longer than 1. The pointer
 * handlers place the knob through StickPosition, and Coordinates reads the knob's anchored
 * position back for MoveInput, Rotate and the start and drag events. The knob itself is therefore
 * the state: after a release fixedUpdate shrinks its offset step by step, and the input dies away
 * with it. Fade needs the canvas group found in awake, and StickPosition needs the canvas found in
 * start.
 */
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/scene/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <limits>

using engine::Vector2;
using engine::Vector3;

namespace {
// False while no game state exists, so the joystick then acts as a fixed one.
bool flotante() {
    return EstadoJuego::estadoJuego && EstadoJuego::estadoJuego->Settings_FloatingJoystick();
}
} // namespace

void FP_Joystick::awake() {
    rect = &engine::RectTransform::ensure(gameObject());
    // Found here rather than on the first frame: the touch area may fade the joystick first.
    canvasGroup = getComponent<engine::CanvasGroup>();
}

void FP_Joystick::start() {
    if (!requiere(*this, bool(canvasGroup), "CanvasGroup") || !requiere(*this, bool(stick), "stick")) return;
    // A knob that the scene places off centre is drawn in from the first steps on.
    _returnHandle = true;
    // MoveTo sets the anchored position to the touched point; with a central pivot that puts the
    // middle of the joystick there, not a corner.
    rect->setPivot({0.5f, 0.5f});
    if (engine::Canvas* canvas = gameObject().getComponentInParent<engine::Canvas>()) {
        _canvas = &engine::RectTransform::ensure(canvas->gameObject());
    }
}

void FP_Joystick::fixedUpdate() {
    if (_returnHandle) {
        Vector2 offset = stick->anchoredPosition();
        if (glm::length(offset) > std::numeric_limits<float>::denorm_min()) {
            // Each step takes off the share returnRate * deltaTime, so the knob slows as it nears
            // the centre. At rate 15 and a step of 0.02 s the share is 0.3: 65 becomes 45.5, then
            // 31.85. The share must stay below 1, or the knob would overshoot the centre.
            stick->setAnchoredPosition(offset - offset * returnRate * engine::Time::deltaTime());
        } else {
            _returnHandle = false;
        }
    }
    // Enable only stores its flag; it takes effect here at the next fixed step, which also
    // overwrites whatever else was written to these two fields.
    canvasGroup->blocksRaycasts = isEnabled;
    canvasGroup->interactable = isEnabled;
}

Vector2 FP_Joystick::Coordinates() const {
    if (!stick) return Vector2(0.0f);
    Vector2 offset = stick->anchoredPosition();
    // Float noise across a straight push, or the tail of a spring-back, would read as a
    // diagonal and slow the walk.
    if (std::abs(offset.x) < kSinEmpuje) offset.x = 0.0f;
    if (std::abs(offset.y) < kSinEmpuje) offset.y = 0.0f;
    float length = glm::length(offset);
    // Inside the radius the push is proportional: with radius 65, (32.5, 0) gives (0.5, 0). From
    // the radius on only the direction counts: (39, 52) has length 65 and gives (0.6, 0.8).
    if (length < dragRadius) return offset / dragRadius;
    // With a radius of 0 even a centred knob gets this far, and the test keeps it from dividing
    // zero by zero.
    return length > 0.00001f ? offset / length : Vector2(0.0f);
}

Vector3 FP_Joystick::MoveInput() const {
    Vector2 c = Coordinates();
    return {c.x, 0.0f, c.y};
}

void FP_Joystick::MoveTo(const engine::PointerEventData& eventData) {
    Vector2 local;
    if (touchArea && engine::RectTransformUtility::screenPointToLocalPointInRectangle(
                         *touchArea, eventData.position, nullptr, local)) {
        rect->setAnchoredPosition(local);
    }
}

void FP_Joystick::Fade(const std::string& text) {
    if (!canvasGroup || !EstadoJuego::estadoJuego) return;
    if (text == "in") {
        // Ends a fade-out still waiting for its delay, which would otherwise hide a joystick that
        // has just been touched again.
        engine::Tween::kill(canvasGroup.get());
        engine::tween::fade(*canvasGroup, EstadoJuego::estadoJuego->Settings_GUIAlpha(), fadeOutDuration);
    } else if (text == "out") {
        engine::Tween::kill(canvasGroup.get());
        engine::tween::fade(*canvasGroup, 0.0f, fadeOutDuration).setDelay(fadeOutDelay);
    }
}

void FP_Joystick::Rotate(float speed, engine::Transform& target) const {
    Vector2 c = Coordinates();
    // A centred stick has no direction to look along, so target keeps its rotation. The limit is
    // on the squared length, so it stands for a length of 0.00001.
    if (glm::dot(c, c) < 1e-10f) return;
    engine::Quaternion toward = engine::math::lookRotation({c.x, 0.0f, c.y});
    // The share is taken of the angle still left: speed 5 and a frame of 0.02 s turn target a
    // tenth of the way, so the turn eases out.
    target.setRotation(engine::math::slerp(target.rotation(), toward, engine::Time::deltaTime() * speed));
}

Vector2 FP_Joystick::StickPosition(const engine::PointerEventData& eventData) {
    // Mapped in the joystick's own plane, where the knob is anchored at the centre: through
    // the world, a straight push comes back with noise across it.
    Vector2 local;
    // If the point can't be mapped, the knob stays where it was and its present offset is
    // returned.
    if (_canvas && engine::RectTransformUtility::screenPointToLocalPointInRectangle(
                       *rect, eventData.position, eventData.pressEventCamera(), local)) {
        stick->setAnchoredPosition(local);
        // Read before the offset is cut to the radius, so it is the finger's place in the world
        // even when the knob stops short of it.
        globalStickPos = stick->transform().position();
    }
    Vector2 offset = stick->anchoredPosition();
    if (glm::length(offset) > dragRadius) {
        offset = glm::normalize(offset) * dragRadius;
        stick->setAnchoredPosition(offset);
    }
    return offset;
}

void FP_Joystick::onPointerDown(engine::PointerEventData& eventData) {
    if (!stick) return;
    // Floating, it comes under every new press, also one inside its last square.
    if (flotante()) MoveTo(eventData);
    // Stops the spring-back, which would pull the knob from under the finger at each fixed step.
    _returnHandle = false;
    pressed = true;
    stickOffset = StickPosition(eventData);
    stick->setAnchoredPosition(stickOffset);
    OnStartJoystickMovement.raise(this, Coordinates());
    if (flotante()) Fade("in");
}

void FP_Joystick::onDrag(engine::PointerEventData& eventData) {
    if (!stick) return;
    enMovmiento = true;
    stickOffset = StickPosition(eventData);
    stick->setAnchoredPosition(stickOffset);
    OnJoystickMovement.raise(this, Coordinates());
}

void FP_Joystick::onPointerUp(engine::PointerEventData&) {
    enMovmiento = false;
    // The knob is not reset here: Coordinates still gives a shrinking push for some steps after
    // pressed is false.
    _returnHandle = true;
    pressed = false;
    OnEndJoystickMovement.raise(this);
    if (flotante()) Fade("out");
}

void FP_Joystick::reflect(engine::Reflector<FP_Joystick>& r) {
    using J = FP_Joystick;
    r.field("touchArea", &J::touchArea)
        .field("stick", &J::stick)
        .field("returnRate", &J::returnRate)
        .field("dragRadius", &J::dragRadius)
        .field("fadeOutDuration", &J::fadeOutDuration)
        .field("fadeOutDelay", &J::fadeOutDelay);
}

#pragma once
// The on-screen move joystick: a knob that follows the finger within dragRadius and springs
// back on release. Its Coordinates are the movement input of touch mode. It fades with the
// interface transparency and, when the joystick floats, only shows while touched.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <string>

class FP_Joystick : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> touchArea;
    engine::Ref<engine::RectTransform> stick;
    // UI units: a knob offset this small along an axis is no push along it.
    static constexpr float kSinEmpuje = 0.01f;

    float returnRate = 15.0f;
    float dragRadius = 65.0f;
    // From the first drag until release; the enemy listens for it.
    bool enMovmiento = false;
    float fadeOutDuration = 0.0f;
    float fadeOutDelay = 0.0f;

    engine::Event<FP_Joystick*, engine::Vector2> OnStartJoystickMovement;
    engine::Event<FP_Joystick*, engine::Vector2> OnJoystickMovement;
    engine::Event<FP_Joystick*> OnEndJoystickMovement;

    bool _returnHandle = false;
    bool pressed = false;
    bool isEnabled = true;
    engine::Ref<engine::RectTransform> _canvas;
    engine::Vector3 globalStickPos{0.0f};
    engine::Vector2 stickOffset{0.0f};
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // The knob's offset over dragRadius: length 1 at and beyond the radius.
    engine::Vector2 Coordinates() const;
    engine::Vector3 MoveInput() const;
    bool IsPressed() const { return pressed; }
    void Enable(bool enable) { isEnabled = enable; }
    // Puts the joystick under the pointer, in the plane of touchArea.
    void MoveTo(const engine::PointerEventData& eventData);
    // "in" fades to the interface transparency, "out" to nothing after fadeOutDelay.
    void Fade(const std::string& text);
    // Turns target toward the stick's direction, as a share of the way per second.
    void Rotate(float speed, engine::Transform& target) const;

    void onPointerDown(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;
    void onPointerUp(engine::PointerEventData& eventData) override;

    static void reflect(engine::Reflector<FP_Joystick>& r);

private:
    // Puts the knob under the pointer, held within dragRadius; gives its offset.
    engine::Vector2 StickPosition(const engine::PointerEventData& eventData);
};

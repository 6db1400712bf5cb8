#pragma once
// A larger invisible area that, while the joystick floats, catches a touch anywhere in it,
// moves the joystick under the finger and hands the touch on to it.
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

class JoystickTouchArea : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<FP_Joystick> joystick;
    engine::Vector2 initialJoystickPos{0.0f};

    void start() override;

    // Floating mode on or off; follows the stored setting.
    void Enable(bool enable);

    void onPointerDown(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;
    void onPointerUp(engine::PointerEventData& eventData) override;

    static void reflect(engine::Reflector<JoystickTouchArea>& r);
};

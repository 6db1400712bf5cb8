#pragma once
// The first-person kit's touch input. UseMobileInput tells the movement and the look whether
// to read these widgets or the keyboard and mouse, which they read themselves. Every query
// answers from its widget whatever the mode says, and reads as zero or false without one.
// Where the platform has no touch screen the widgets cannot be touched, so the keyboard and
// mouse steer whatever the data says. Out of touch mode the widgets are put away at creation,
// so that they are not drawn.
#include "ControladorFPS/Scripts/Player/Inputs.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FP_Input : public engine::Behaviour {
public:
    bool UseMobileInput = true;
    Inputs mobileInputs;

    void awake() override;

    // (x, 0, y) of the move joystick.
    engine::Vector3 MoveInput() const;
    // The look pad's and the shot button's drag, in screen units this frame.
    engine::Vector2 LookInput() const;
    engine::Vector2 ShotInput() const;
    bool Run() const;
    bool Jump() const;
    bool Shoot() const;
    bool Crouch() const;
    // True from a release of the reload button until its release pulse ends.
    bool Reload() const;

    static void reflect(engine::Reflector<FP_Input>& r);

private:
    // Deactivates the widgets' objects, and the joystick's touch area with the joystick in it.
    void hideWidgets() const;
};

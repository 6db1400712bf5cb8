/*
 * Settles once, at creation, whether touch is in use, then answers the movement, look and button
 * queries by passing on what the matching widget reports. The queries keep no state of their own:
 * held, toggled and released states live in the buttons, the stick offset in the joystick.
 */
#include "ControladorFPS/Scripts/Player/FP_Input.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"

using engine::Vector2;
using engine::Vector3;

void FP_Input::awake() {
    // This must come before the test below, so that a device without touch also gets its widgets
    // hidden.
    if (!engine::Input::touchSupported()) UseMobileInput = false;
    if (!UseMobileInput) hideWidgets();
}

void FP_Input::hideWidgets() const {
    auto hide = [](const engine::Component* widget) {
        if (widget) widget->gameObject().setActive(false);
    };
    // The touch area is reached through the joystick, so the joystick reference is tested first;
    // the lambda then copes with an empty area.
    if (mobileInputs.moveJoystick) hide(mobileInputs.moveJoystick->touchArea.get());
    hide(mobileInputs.moveJoystick.get());
    hide(mobileInputs.lookPad.get());
    for (const engine::Ref<FP_Button>* button :
         {&mobileInputs.runButton, &mobileInputs.jumpButton, &mobileInputs.crouchButton,
          &mobileInputs.shotButton, &mobileInputs.reloadButton})
        hide(button->get());
}

Vector3 FP_Input::MoveInput() const {
    return mobileInputs.moveJoystick ? mobileInputs.moveJoystick->MoveInput() : Vector3(0.0f);
}

Vector2 FP_Input::LookInput() const {
    return mobileInputs.lookPad ? mobileInputs.lookPad->LookInput() : Vector2(0.0f);
}

Vector2 FP_Input::ShotInput() const {
    return mobileInputs.shotButton ? mobileInputs.shotButton->MoveInput() : Vector2(0.0f);
}

bool FP_Input::Run() const {
    return mobileInputs.runButton && mobileInputs.runButton->IsPressed();
}

bool FP_Input::Jump() const {
    return mobileInputs.jumpButton && mobileInputs.jumpButton->IsPressed();
}

bool FP_Input::Shoot() const {
    return mobileInputs.shotButton && mobileInputs.shotButton->IsPressed();
}

// Unlike Run and Jump this is not a held state: one press turns it on and the next turns it off.
bool FP_Input::Crouch() const {
    return mobileInputs.crouchButton && mobileInputs.crouchButton->Toggle();
}

bool FP_Input::Reload() const {
    return mobileInputs.reloadButton && mobileInputs.reloadButton->OnRelease();
}

void FP_Input::reflect(engine::Reflector<FP_Input>& r) {
    r.field("UseMobileInput", &FP_Input::UseMobileInput).field("mobileInputs", &FP_Input::mobileInputs);
}

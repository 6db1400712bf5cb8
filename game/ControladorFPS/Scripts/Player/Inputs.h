#pragma once
// The touch widgets the first-person kit reads; any of them may be left empty.
#include "ControladorFPS/Scripts/UI/FP_Button.h"
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"
#include "ControladorFPS/Scripts/UI/FP_Lookpad.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

struct Inputs {
    engine::Ref<FP_Joystick> moveJoystick;
    engine::Ref<FP_Lookpad> lookPad;
    engine::Ref<FP_Button> runButton;
    engine::Ref<FP_Button> jumpButton;
    engine::Ref<FP_Button> crouchButton;
    engine::Ref<FP_Button> shotButton;
    engine::Ref<FP_Button> reloadButton;

    static void reflect(engine::Reflector<Inputs>& r);
};

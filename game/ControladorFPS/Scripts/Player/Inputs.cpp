/*
 * Registers the seven touch widget references by name; FP_Input tests each of them before use, so
 * an unassigned one gives a neutral reading.
 */
#include "ControladorFPS/Scripts/Player/Inputs.h"

#include "engine/scene/Fields.h"

void Inputs::reflect(engine::Reflector<Inputs>& r) {
    r.field("moveJoystick", &Inputs::moveJoystick)
        .field("lookPad", &Inputs::lookPad)
        .field("runButton", &Inputs::runButton)
        .field("jumpButton", &Inputs::jumpButton)
        .field("crouchButton", &Inputs::crouchButton)
        .field("shotButton", &Inputs::shotButton)
        .field("reloadButton", &Inputs::reloadButton);
}

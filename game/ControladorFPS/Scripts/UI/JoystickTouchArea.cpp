/*
 * Switches the joystick between floating and fixed, at start and again whenever the setting
 * changes. The area keeps no touch state: its pointer handlers pass each event to the joystick,
 * which does the moving, the knob and the fading.
 */
#include "ControladorFPS/Scripts/UI/JoystickTouchArea.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/scene/Fields.h"

void JoystickTouchArea::start() {
    if (!requiere(*this, bool(graphic), "graphic") || !requiere(*this, bool(joystick), "joystick") ||
        !requiere(*this, bool(EstadoJuego::estadoJuego), "EstadoJuego en la escena")) {
        return;
    }
    // Must be read before the first Enable, which in fixed mode writes this position back to the
    // joystick.
    initialJoystickPos = joystick->rect->anchoredPosition();
    Enable(EstadoJuego::estadoJuego->Settings_FloatingJoystick());
    // The game state drops this listener when the scene unloads; each scene adds its own.
    EstadoJuego::estadoJuego->OnSettingsChange_FloatingJoystick.add(this, &JoystickTouchArea::Enable);
}

void JoystickTouchArea::Enable(bool enable) {
    // Only a floating joystick needs the area to catch touches; when fixed, the area lets them
    // through to what lies beneath.
    graphic->raycastTarget = enable;
    if (enable) {
        joystick->Fade("out");
    } else {
        joystick->Fade("in");
        // A floating joystick stays where the last press left it, so fixed mode has to bring it
        // home.
        joystick->rect->setAnchoredPosition(initialJoystickPos);
    }
}

void JoystickTouchArea::onPointerDown(engine::PointerEventData& eventData) {
    if (joystick) joystick->onPointerDown(eventData); // which, floating, moves it under the finger
}

void JoystickTouchArea::onDrag(engine::PointerEventData& eventData) {
    if (joystick) joystick->onDrag(eventData);
}

void JoystickTouchArea::onPointerUp(engine::PointerEventData& eventData) {
    if (joystick) joystick->onPointerUp(eventData);
}

void JoystickTouchArea::reflect(engine::Reflector<JoystickTouchArea>& r) {
    r.field("graphic", &JoystickTouchArea::graphic).field("joystick", &JoystickTouchArea::joystick);
}

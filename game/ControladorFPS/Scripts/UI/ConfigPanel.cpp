/*
 * Loads the stored settings into the sliders and toggles at start, then saves each change through
 * EstadoJuego. Each control gets its value before its listener is added, so loading does not run
 * that listener. Transparency and the toggles are also written back once, which raises their
 * events with the loaded value; sensitivity is instead handed directly to the camera look found in
 * awake.
 */
#include "ControladorFPS/Scripts/UI/ConfigPanel.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void ConfigPanel::awake() {
    cameraLook = engine::findObjectOfType<FP_CameraLook>();
}

void ConfigPanel::start() {
    EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    // The order matters: without the game state the fields are not checked, and past this test
    // both the state and the six controls can be dereferenced.
    if (!requiere(*this, estado != nullptr, "EstadoJuego") ||
        !campos_presentes(*this, {{"toggle_FloatingJoystick", bool(toggle_FloatingJoystick)},
                                  {"toggle_ShowClues", bool(toggle_ShowClues)},
                                  {"toggle_HighlightsObjects", bool(toggle_HighlightsObjects)},
                                  {"toggle_VHSeffect", bool(toggle_VHSeffect)},
                                  {"slider_Transparency", bool(slider_Transparency)},
                                  {"slider_Sensitivity", bool(slider_Sensitivity)}})) {
        // campos_presentes only logs, so the panel is switched off here.
        setEnabled(false);
        return;
    }
    VincularSensibilidad(*estado);
    VincularTransparencia(*estado);
    Vincular(*toggle_FloatingJoystick, &EstadoJuego::Settings_FloatingJoystick,
             &EstadoJuego::Settings_FloatingJoystick);
    Vincular(*toggle_ShowClues, &EstadoJuego::Settings_ShowClues, &EstadoJuego::Settings_ShowClues);
    Vincular(*toggle_HighlightsObjects, &EstadoJuego::Settings_HighlightsObjects,
             &EstadoJuego::Settings_HighlightsObjects);
    Vincular(*toggle_VHSeffect, &EstadoJuego::Settings_VHSeffect, &EstadoJuego::Settings_VHSeffect);
}

void ConfigPanel::VincularSensibilidad(EstadoJuego& estado) {
    // The look takes the stored value, but the setting is not assigned: its event stays quiet.
    float guardada = estado.Settings_Sensitivity();
    // With nothing stored this is the getter's default of 2, which also replaces whatever the look
    // had.
    slider_Sensitivity->setValue(guardada);
    if (cameraLook) cameraLook->LookSensitivity = guardada;
    slider_Sensitivity->onValueChanged.add(
        [this](float valor) {
            if (cameraLook) cameraLook->LookSensitivity = valor;
            // The state is looked up at each change, not captured, so the listener holds no
            // reference to one that may be gone.
            if (EstadoJuego* actual = EstadoJuego::estadoJuego.get()) actual->Settings_Sensitivity(valor);
        },
        this);
}

void ConfigPanel::VincularTransparencia(EstadoJuego& estado) {
    // The slider keeps the value within its range, and that is what is stored back.
    slider_Transparency->setValue(estado.Settings_GUIAlpha());
    // Stores the slider's value, not the one read, so slider and setting agree from the start.
    estado.Settings_GUIAlpha(slider_Transparency->value());
    slider_Transparency->onValueChanged.add(
        [](float valor) {
            if (EstadoJuego* actual = EstadoJuego::estadoJuego.get()) actual->Settings_GUIAlpha(valor);
        },
        this);
}

// Getter and setter share one name; the parameter types select the const overload for leer and the
// bool one for guardar.
void ConfigPanel::Vincular(engine::Toggle& toggle, bool (EstadoJuego::*leer)() const,
                           void (EstadoJuego::*guardar)(bool)) {
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    toggle.setIsOn((estado.*leer)());
    (estado.*guardar)(toggle.isOn());
    // guardar is captured by value because the parameter ends with this call, while the listener
    // runs later.
    toggle.onValueChanged.add(
        [guardar](bool valor) {
            if (EstadoJuego* actual = EstadoJuego::estadoJuego.get()) (actual->*guardar)(valor);
        },
        this);
}

void ConfigPanel::reflect(engine::Reflector<ConfigPanel>& r) {
    using C = ConfigPanel;
    r.field("toggle_FloatingJoystick", &C::toggle_FloatingJoystick)
        .field("toggle_ShowClues", &C::toggle_ShowClues)
        .field("toggle_HighlightsObjects", &C::toggle_HighlightsObjects)
        .field("toggle_VHSeffect", &C::toggle_VHSeffect)
        .field("slider_Transparency", &C::slider_Transparency)
        .field("slider_Sensitivity", &C::slider_Sensitivity);
}

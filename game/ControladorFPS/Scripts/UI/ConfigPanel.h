#pragma once
// The settings panel: binds two sliders and four toggles to the stored settings. On its first
// frame (the first one in which it is shown) each control takes its stored value, the value
// goes back to the game, and from then on every change the player makes is stored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class EstadoJuego;
class FP_CameraLook;

class ConfigPanel : public engine::Behaviour {
public:
    // Set in the scene data; the sliders' ranges are data too.
    engine::Ref<engine::Toggle> toggle_FloatingJoystick;
    engine::Ref<engine::Toggle> toggle_ShowClues;
    engine::Ref<engine::Toggle> toggle_HighlightsObjects;
    engine::Ref<engine::Toggle> toggle_VHSeffect;
    engine::Ref<engine::Slider> slider_Transparency;
    engine::Ref<engine::Slider> slider_Sensitivity;
    // Any live first-person look, found at creation; none outside the house.
    engine::Ref<FP_CameraLook> cameraLook;

    void awake() override;
    void start() override;

    static void reflect(engine::Reflector<ConfigPanel>& r);

private:
    void VincularSensibilidad(EstadoJuego& estado);
    void VincularTransparencia(EstadoJuego& estado);
    // The toggle takes the stored setting, the setting is assigned back (its event fires
    // once), and every later change is stored.
    void Vincular(engine::Toggle& toggle, bool (EstadoJuego::*leer)() const,
                  void (EstadoJuego::*guardar)(bool));
};

/*
 * Applies the VHS setting when the component is enabled, then follows the setting's event until it
 * is disabled.
 */
#include "VHS Effect/VHS_EffectController.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "VHS Effect/TV_Effect.h"
#include "VHS Effect/VHS_Effect.h"

#include "engine/core/GameObject.h"

void VHS_EffectController::onEnable() {
    EstadoJuego* estado = EstadoJuego::enLaEscena();
    if (!estado) return;
    // Called directly so that the effects match the setting now, without waiting for the event to
    // be raised.
    OnSettingsVHSeffectChange(estado->Settings_VHSeffect());
    // The event outlives scenes, so the subscription is bound to this component as well.
    estado->OnSettingsChange_VHSeffect.add(this, &VHS_EffectController::OnSettingsVHSeffectChange);
}

void VHS_EffectController::onDisable() {
    // Must name the same object and method as the subscription; without the removal, a disabled
    // component would still switch the effects.
    if (EstadoJuego* estado = EstadoJuego::enLaEscena())
        estado->OnSettingsChange_VHSeffect.remove(this, &VHS_EffectController::OnSettingsVHSeffectChange);
}

void VHS_EffectController::OnSettingsVHSeffectChange(bool active) {
    // Each effect is tested by itself, so an object with only one of them still has that one
    // switched.
    if (auto* vhs = gameObject().getComponent<VHS_Effect>()) vhs->setEnabled(active);
    if (auto* tv = gameObject().getComponent<TV_Effect>()) tv->setEnabled(active);
}

void VHS_EffectController::reflect(engine::Reflector<VHS_EffectController>&) {}

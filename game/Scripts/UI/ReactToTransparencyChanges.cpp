/*
 * Registers with the game state's transparency event at creation and copies each value it delivers
 * into the canvas group's alpha.
 */
#include "Scripts/UI/ReactToTransparencyChanges.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ReactToTransparencyChanges::awake() {
    cg = gameObject().getComponent<engine::CanvasGroup>();
    // Bound to this component: a group destroyed mid-scene stops listening with it.
    if (EstadoJuego* estado = EstadoJuego::enLaEscena())
        estado->OnSettingsChange_GUIAlpha.add(this, &ReactToTransparencyChanges::AsignarTransparencia);
}

void ReactToTransparencyChanges::AsignarTransparencia(float valor) {
    // The group is looked up in awake and not searched for again here, so an object without one
    // logs on every event.
    if (!cg) {
        engine::Log::error("NULL !: " + gameObject().name());
        return;
    }
    cg->alpha = valor;
}

void ReactToTransparencyChanges::reflect(engine::Reflector<ReactToTransparencyChanges>&) {}

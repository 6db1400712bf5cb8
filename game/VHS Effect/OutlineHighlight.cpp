/*
 * Adds a step to outline creation that subscribes each new outline to the highlight setting; the
 * setting's event then switches its width.
 */
#include "VHS Effect/OutlineHighlight.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/core/Runtime.h"

void OutlineHighlight::instalar(engine::Runtime& runtime) {
    runtime.system<engine::OutlineHooks>().created.add(&OutlineHighlight::creado);
}

void OutlineHighlight::creado(engine::Outline& outline) {
    EstadoJuego* estado = EstadoJuego::enLaEscena();
    // Without a game state in the scene the outline is never subscribed and keeps its own width.
    if (!estado) return;
    // Owned by the outline, so one destroyed mid-scene is no longer reached.
    engine::Ref<engine::Outline> ref = &outline;
    estado->OnSettingsChange_HighlightsObjects.add([ref](bool value) { resaltar(*ref, value); }, &outline);
}

void OutlineHighlight::resaltar(engine::Outline& outline, bool value) {
    // Restoring from the initial width, not the current one, lets a highlight return after being
    // set to 0.
    outline.setOutlineWidth(value ? outline.initialOutlineWidth : 0.0f);
}

void OutlineHighlight::InicializarComoElemento(engine::Outline& outline) {
    outline.setOutlineMode(engine::Outline::Mode::OutlineVisible);
    outline.setOutlineColor(engine::Color{1.0f, 1.0f, 1.0f, 45.0f / 255.0f});
    outline.setOutlineWidth(3.66f);
}

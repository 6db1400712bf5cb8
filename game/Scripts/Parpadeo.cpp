/*
 * Times the eyelid overlay with coroutines that show it, wait for a fixed time and hide it again.
 * The opening blink, started with the scene, also gives back the movement controls at its end; the
 * short blink leaves them alone.
 */
#include "Scripts/Parpadeo.h"

#include "Scripts/Jugador.h"
#include "Scripts/UI_Canvas.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {
// Looked up on every use; null when there is no HUD, which the callers accept.
engine::GameObject* parpado() {
    return UI_Canvas::ui_canvas ? UI_Canvas::ui_canvas->parpado.get() : nullptr;
}

void mostrarParpado(bool estado) {
    if (engine::GameObject* objeto = parpado()) objeto->setActive(estado);
}

void controlesDeMovimiento(bool estado) {
    if (UI_Canvas::ui_canvas) UI_Canvas::ui_canvas->estado_ui_de_movimiento(estado);
}
} // namespace

void Parpadeo::start() {
    jugador = engine::findObjectOfType<Jugador>();
    mostrarParpado(true);
    controlesDeMovimiento(false);
    startRoutine(Parpadeo1());
}

void Parpadeo::ActivarParpadeo(int parpadeo) {
    if (parpadeo == 1) {
        startRoutine(Parpadeo1());
    } else if (parpadeo == 2) {
        startRoutine(Parpadeo2());
    }
}

engine::Routine Parpadeo::Parpadeo1() {
    co_await engine::waitForSeconds(5.6667f);
    mostrarParpado(false);
    // Control returns 1 s after the overlay goes, about 6.67 s after the start.
    co_await engine::waitForSeconds(1.0f);
    controlesDeMovimiento(true);
    if (jugador) jugador->movimiento_estado(true);
    transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

engine::Routine Parpadeo::Parpadeo2() {
    mostrarParpado(true);
    if (engine::GameObject* objeto = parpado()) {
        if (auto* animator = objeto->getComponent<engine::Animator>()) animator->play("Parpado2");
    }
    co_await engine::waitForSeconds(5.33333f);
    mostrarParpado(false);
}

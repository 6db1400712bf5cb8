/*
 * Two routines lead to the same load: Escena() by waiting and Saltar() by button. The saltado flag
 * lets only one of them go through with it.
 */
#include "Scripts/Exterior.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"

void Exterior::start() {
    if (cargador) cargador->setActive(true);
    startRoutine(Escena());
}

engine::Routine Exterior::Escena() {
    co_await engine::waitForSeconds(11.0f);
    // After a skip at 10.5 s the load starts at 12 s; this routine wakes at 11 s and must not
    // start a second one.
    if (saltado) co_return;
    co_await CargarCasa();
}

engine::Routine Exterior::Saltar() {
    saltado = true;
    co_await CargarCasa();
}

engine::Routine Exterior::CargarCasa() {
    // Hidden first, so the skip cannot be pressed during the wait before the load.
    if (botonSaltar) botonSaltar->setActive(false);
    if (cargador) {
        if (auto* animacion = cargador->getComponent<engine::Animator>()) animacion->play("Cargar", -1, 0.0f);
    }
    co_await engine::waitForSeconds(1.5f);
    engine::SceneManager::loadSceneAsync("EscenaJuego");
}

void Exterior::reflect(engine::Reflector<Exterior>& r) {
    r.field("cargador", &Exterior::cargador)
        .field("botonSaltar", &Exterior::botonSaltar)
        .routine("Escena", &Exterior::Escena)
        .routine("Saltar", &Exterior::Saltar);
}

/*
 * Runs the ending as a chain: Final schedules Abrir by name, Abrir swaps the player and the enemy
 * for the cinematic, and the clip's events then call the last two methods.
 */
#include "Scripts/CamaraFinal.h"

#include "Scripts/Jugador.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI_Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"

void CamaraFinal::awake() {
    engine::Runtime& runtime = gameObject().runtime();
    jugador = runtime.findObjectOfType<Jugador>();
    psicopata = runtime.findObjectOfType<Psicopata>();
    animator = getComponent<engine::Animator>();
}

void CamaraFinal::Final() {
    invoke("Abrir", 1.0f);
}

void CamaraFinal::Abrir() {
    // The camera gets its new parent before the objects below are switched off, so it no longer
    // hangs from anything they could take down with them.
    engine::GameObject& entidad = gameObject().runtime().createObject("Entidad");
    transform().setParent(&entidad.transform());
    transform().setPosition(engine::Vector3(0.0f));
    if (jugador) jugador->gameObject().setActive(false);
    if (psicopata) psicopata->gameObject().setActive(false);
    if (animator) animator->setEnabled(true);
    ObjetosEnMano::activar_elemento(ObjetosEnMano::mujer.get(), "");
    if (animator) animator->play("Cinematica_1");
}

void CamaraFinal::activar_pantalla_negra() {
    if (UI_Canvas::ui_canvas && UI_Canvas::ui_canvas->pantalla_negra)
        UI_Canvas::ui_canvas->pantalla_negra->setActive(true);
}

void CamaraFinal::cambiar_de_escena() {
    engine::SceneManager::loadScene("EscenaSalida");
}

void CamaraFinal::reflect(engine::Reflector<CamaraFinal>& r) {
    // Abrir is listed although no cinematic event calls it, because Final's invoke refers to it by
    // this string.
    r.method("Abrir", &CamaraFinal::Abrir)
        .method("activar_pantalla_negra", &CamaraFinal::activar_pantalla_negra)
        .method("cambiar_de_escena", &CamaraFinal::cambiar_de_escena);
}

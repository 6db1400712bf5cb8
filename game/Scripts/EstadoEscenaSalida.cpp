/*
 * Starts the camera's exit animation and two timers side by side, which later show the end card
 * and load the menu scene.
 */
#include "Scripts/EstadoEscenaSalida.h"

#include "Scripts/UI_Canvas.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"

void EstadoEscenaSalida::start() {
    if (camara) {
        if (auto* animacion = camara->getComponent<engine::Animator>()) animacion->play("CamaraEscapar");
    }
    // Both delays count from here, so the card stays up for 12 - 6.7 = 5.3 s; without a canvas or
    // a card the menu still loads.
    invoke("activar_cartel_fin", 6.7f);
    invoke("cambiar_escena", 12.0f);
}

void EstadoEscenaSalida::activar_cartel_fin() {
    if (UI_Canvas::ui_canvas && UI_Canvas::ui_canvas->cartel_fin)
        UI_Canvas::ui_canvas->cartel_fin->setActive(true);
}

void EstadoEscenaSalida::cambiar_escena() {
    engine::SceneManager::loadScene("EscenaMenu");
}

void EstadoEscenaSalida::reflect(engine::Reflector<EstadoEscenaSalida>& r) {
    r.field("camara", &EstadoEscenaSalida::camara)
        .method("activar_cartel_fin", &EstadoEscenaSalida::activar_cartel_fin)
        .method("cambiar_escena", &EstadoEscenaSalida::cambiar_escena);
}

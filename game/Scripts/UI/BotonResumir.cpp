/*
 * Hides the settings panel and lifts the pause as one step, with the panel's active state deciding
 * whether a press counts.
 */
#include "Scripts/UI/BotonResumir.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI_Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void BotonResumir::awake() {
    // Without a Camara, fuente stays empty and the press is silent but still resumes.
    if (Camara* camara = engine::findObjectOfType<Camara>())
        fuente = camara->getComponent<engine::AudioSource>();
}

void BotonResumir::onPointerDown(engine::PointerEventData&) {
    Sonidos::reproducir(&Sonidos::seleccionar_2, fuente.get(), 0.5f);
    UI_Canvas* canvas = UI_Canvas::ui_canvas.get();
    // The click has already sounded; a press with the panel closed ends here.
    if (!canvas || !canvas->cartel_configuracion || !canvas->cartel_configuracion->activeSelf()) return;
    canvas->cartel_configuracion->setActive(false);
    if (EstadoJuego::estadoJuego) EstadoJuego::estadoJuego->TryUnPause();
}

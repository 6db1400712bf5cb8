/*
 * Ties the game's pause to the photo viewer. accion_general only activates the viewer's object;
 * the viewer's onEnableChange signal, subscribed in start, then calls pausar, which pairs Pause
 * with TryUnPause through m_pausado.
 */
#include "Scripts/Elementos/CamaraFotografica.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/UI/CamaraFotograficaUI.h"
#include "Scripts/UI_Canvas.h"

#include "engine/scene/Fields.h"

CamaraFotograficaUI* CamaraFotografica::ui() {
    return UI_Canvas::ui_canvas ? UI_Canvas::ui_canvas->camaraFotograficaPanel.get() : nullptr;
}

void CamaraFotografica::start() {
    Objeto::start();
    if (CamaraFotograficaUI* visor = ui())
        visor->onEnableChange.add([this](bool abierto) { pausar(abierto); }, this);
}

void CamaraFotografica::onDestroy() {
    pausar(false);
}

void CamaraFotografica::pausar(bool abierto) {
    EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    // A repeated state is ignored, so each pause is matched by one release; without a game state
    // m_pausado stays unchanged.
    if (!estado || abierto == m_pausado) return;
    m_pausado = abierto;
    if (abierto) {
        estado->Pause();
    } else {
        estado->TryUnPause();
    }
}

void CamaraFotografica::accion_general() {
    if (CamaraFotograficaUI* visor = ui()) visor->gameObject().setActive(true);
}

void CamaraFotografica::reflect(engine::Reflector<CamaraFotografica>& r) {
    r.base<Objeto>();
}

/*
 * Publishes itself through the static ui_canvas and switches groups of HUD objects on or off. Both
 * switching methods go through one null-tolerant helper, so a scene may leave out controls it does
 * not have. desactivar_ui builds on estado_ui_de_movimiento and adds the mask.
 */
#include "Scripts/UI_Canvas.h"

#include "Scripts/UI/CamaraFotograficaUI.h"

#include "engine/scene/Fields.h"

namespace {
void setActive(const engine::Ref<engine::GameObject>& objeto, bool estado) {
    if (objeto) objeto->setActive(estado);
}
} // namespace

void UI_Canvas::awake() {
    ui_canvas = this;
}

void UI_Canvas::estado_ui_de_movimiento(bool estado) {
    // Pointers to the members avoid copying the Refs. disparar is not in this list, so it keeps
    // its state when the movement controls are switched.
    for (auto* control : {&joystick, &agacharse, &mano, &dejar_caer, &configuracion, &recompensas}) {
        setActive(*control, estado);
    }
}

void UI_Canvas::desactivar_ui() {
    // There is no matching call that brings the mask back: estado_ui_de_movimiento(true) restores
    // the controls alone.
    estado_ui_de_movimiento(false);
    setActive(mascara, false);
}

void UI_Canvas::reflect(engine::Reflector<UI_Canvas>& r) {
    using U = UI_Canvas;
    r.field("sangre", &U::sangre)
        .field("sangreEstatica", &U::sangreEstatica)
        .field("parpado", &U::parpado)
        .field("joystick", &U::joystick)
        .field("agacharse", &U::agacharse)
        .field("disparar", &U::disparar)
        .field("hora", &U::hora)
        .field("game_over", &U::game_over)
        .field("desvanecer", &U::desvanecer)
        .field("pantalla_negra", &U::pantalla_negra)
        .field("dejar_caer", &U::dejar_caer)
        .field("mano", &U::mano)
        .field("configuracion", &U::configuracion)
        .field("cartel_configuracion", &U::cartel_configuracion)
        .field("punto", &U::punto)
        .field("cartel_fin", &U::cartel_fin)
        .field("mascara", &U::mascara)
        .field("recompensas", &U::recompensas)
        .field("camaraFotograficaPanel", &U::camaraFotograficaPanel);
}

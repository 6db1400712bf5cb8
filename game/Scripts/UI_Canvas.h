#pragma once
// The HUD registry of a scene: the HUD objects that gameplay code shows and hides by name.
// The newest registry wins; the static field reads null once its scene has gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class CamaraFotograficaUI;

class UI_Canvas : public engine::Behaviour {
public:
    static inline engine::Ref<UI_Canvas> ui_canvas;

    engine::Ref<engine::GameObject> sangre;
    engine::Ref<engine::GameObject> sangreEstatica;
    engine::Ref<engine::GameObject> parpado;
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::GameObject> agacharse;
    engine::Ref<engine::GameObject> disparar;
    engine::Ref<engine::GameObject> hora;
    engine::Ref<engine::GameObject> game_over;
    engine::Ref<engine::GameObject> desvanecer;
    engine::Ref<engine::GameObject> pantalla_negra;
    engine::Ref<engine::GameObject> dejar_caer;
    engine::Ref<engine::GameObject> mano;
    engine::Ref<engine::GameObject> configuracion;
    engine::Ref<engine::GameObject> cartel_configuracion;
    engine::Ref<engine::GameObject> punto;
    engine::Ref<engine::GameObject> cartel_fin;
    engine::Ref<engine::GameObject> mascara;
    engine::Ref<engine::GameObject> recompensas;
    engine::Ref<CamaraFotograficaUI> camaraFotograficaPanel;

    void awake() override;

    // Shows or hides the movement controls; the other HUD objects stay as they are.
    void estado_ui_de_movimiento(bool estado);
    // Hides the movement controls and the mask overlay.
    void desactivar_ui();

    static void reflect(engine::Reflector<UI_Canvas>& r);
};

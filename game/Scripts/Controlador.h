#pragma once
// The action controller: turns the keys and the HUD's use button into actions on the element
// in view and on what the hands hold, and keeps the HUD's action icon, door padlock and
// carried-item indicator current. Keys act while the game is paused. One per game scene; the
// newest instance wins.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

#include <memory>
#include <vector>

class FP_Controller;
class FP_FastTurn;
class Hueso;
class Objeto;
class Puerta;

class Controlador : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    using Imagen = std::shared_ptr<engine::Sprite>;

    static inline engine::Ref<Controlador> controlador;

    // Editor data: the HUD images.
    engine::Ref<engine::Image> imagenPrincipal;         // the action icon of the element in view
    engine::Ref<engine::Image> imagenInferior;          // shown while the hands hold anything
    engine::Ref<engine::Image> imagenSuperiorIzquierda; // the crouch button's picture
    engine::Ref<engine::Image> imagenCerraduraPuerta;   // the padlock over a door in view
    engine::Ref<engine::Image> imagenSoltarMascara;     // active while the mask is worn
    // Editor data: the action icons by Elemento::Accion, at least Agarrar to Disparar.
    std::vector<Imagen> iconos;
    Imagen iconoCandadoCerrado;
    Imagen iconoCandadoAbierto;

    engine::Ref<FP_Controller> fp_controller;
    // The quick turn, which the use key E also starts when it uses nothing.
    engine::Ref<FP_FastTurn> fp_fast_turn;
    engine::Ref<engine::Transform> camara;
    // How far past the bone a drop pulls it along the view.
    static constexpr float FUERZA_DEL_TIRON = 0.25f;
    // The wearable mask, registered by the mask itself.
    engine::Ref<Objeto> mascaraInstancia;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The use button on the controller's own HUD object.
    void onPointerDown(engine::PointerEventData& eventData) override;

    // The crouch request: pararse clears it; otherwise it toggles, standing only with head
    // room. Returns the new request.
    bool agacharse(bool pararse);
    // Uses the element in view unless its action is SinAccion; whether it did.
    bool agarrar_objeto();
    // Drops or throws what the hands hold; a held bone is pulled along the view first.
    void soltar_objeto();
    void disparar();
    void soltar_mascara();
    // Locks or unlocks the door in view; the door decides what a press does.
    void bloquear_puerta_en_vista();
    // Empty on purpose: the item card calls them as it opens and closes.
    void mover_sprite_arriba() {}
    void mover_sprite_abajo() {}

    // The keys, in the order e, r, l, c, space, t; every key down this frame acts.
    void AlPresionar();

    static void reflect(engine::Reflector<Controlador>& r);

private:
    void ActualizarIcono();
    // The padlock over a door that can be locked or unlocked in view.
    void actualizar_candado();
    void tirar_del_hueso(Hueso& hueso);
    // Shakes the padlock icon when the player tries a locked door.
    void JugadorIntentoAbrirPuertaBloqueada();
    // The door under the crosshair, if that is what the view finds.
    static Puerta* puerta_en_vista();
};

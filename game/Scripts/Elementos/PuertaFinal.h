#pragma once
// The exit of the house. It counts the locks the player has released and, once the count
// meets the quota of the difficulty, offers its use, which swings it open and starts the
// escape. The locks only add one each; the door decides everything else.
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Elementos/Elemento.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

class CamaraFinal;

class PuertaFinal : public Elemento {
public:
    // The scene's final door: the newest wins.
    static inline engine::Ref<PuertaFinal> puertaFinal;

    int trabas_desbloqueadas = 0; // only grows, one per released lock
    bool abierta = false;

    engine::Ref<engine::Animator> animator; // on the door's own object
    engine::Ref<CamaraFinal> camara_final;  // the scene's ending camera, found at creation

    // Editor data.
    engine::Ref<engine::GameObject> traba_con_electricidad; // swing with the door
    engine::Ref<engine::GameObject> candado_rojo;
    engine::Ref<engine::GameObject> psicopataFinal; // shown when the door opens
    engine::Ref<engine::GameObject> puertaDeSalaAbierta;
    engine::Ref<engine::GameObject> puertaDeSalaCerrada;

    // How many locks the difficulty puts on the door; -1 for a value that is no difficulty.
    static int trabas_para(EstadoJuego::Dificultad dificultad);
    // The quota of the game's difficulty.
    int trabas_a_desbloquear() const;
    // A lock of the scene's final door was released; nothing without a final door.
    static void traba_desbloqueada();

    void awake() override;
    void start() override;
    void update() override;
    void accion_general() override;

    void abrir();
    void preparar_puerta();

    static void reflect(engine::Reflector<PuertaFinal>& r);

private:
    bool trabas_completas() const;
    void desvanecer_musica();
};

#pragma once
// The player of the game scene. Each death costs one in-game hour: the view turns to the killer
// (after his attack), the blood and the death camera play, and 4 s after the death the player
// wakes up standing in the locked room, with the killer held in the basement until 16.8 s. The
// death that brings the hour to 6 ends the game instead, and the menu loads 21.1 s after it.
// It also switches movement and look for other parts of the game, drops the player through a
// collapsed floor and moves him smoothly along passages.
//
// A death is taken only while the player is alive and not waking up: from a death until control
// comes back at 11.8 s (or for good after the game over) a second one is refused, so the hour
// rises once per death and the menu loads once. Once he moves again he can die again, though
// the killer is held until 16.8 s.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <string>

class Agitacion;
class FP_CameraLook;
class FP_Controller;
class FP_Input;
class Mirar_A;
class Parpadeo;
class Psicopata;

class Jugador : public engine::Behaviour {
public:
    enum class IniciarEn { Sotano = 0, EncerradoEnLaSala = 1 };

    // Editor data.
    IniciarEn iniciar_en = IniciarEn::Sotano; // unused
    // The body's world position and Euler angles on waking up in the locked room.
    engine::Vector3 posicion_encerrado{0.0f};
    engine::Vector3 rotacion_encerrado{0.0f};
    engine::Ref<FP_Input> fp_input; // unused
    // The falling speed, in units per second, constant.
    float gravedad_fuerza = 9.0f;
    // Activated by the game over.
    engine::Ref<engine::GameObject> paquete_animacion_final;

    // Found at creation; the killer, parpadeo and audioSource, on other roots, on the first frame.
    engine::Ref<Psicopata> psicopata;
    engine::Ref<FP_Controller> controlador_movimiento;
    engine::Ref<FP_CameraLook> controlador_camara;
    // On the first child of the first child: plays "Morir", "Electrocutar" and "Examinar".
    engine::Ref<engine::Animator> camara_animator;
    // On the player's object or below it; an attack death switches it on.
    engine::Ref<Mirar_A> mirar_a;
    engine::Ref<Parpadeo> parpadeo;
    // On the camera: plays the hour-change sound.
    engine::Ref<engine::AudioSource> audioSource;
    // The killer's agitation, calmed at each death.
    engine::Ref<Agitacion> agitacion;

    // State.
    bool en_el_aire = false;
    bool gravedad = false; // the fall runs
    engine::RoutineHandle mover;
    // Read by the killer's attack and the shotgun.
    bool muerto = false;
    // Placed in the locked room, control not yet back: a death is refused meanwhile.
    bool despertando = false;
    int muertesSeguidas = 0; // unused

    void awake() override;
    void start() override;
    void update() override;
    // The landing of a fall.
    void onTriggerEnter(engine::Collider& otro) override;

    // atacado: the killer's attack (the view turns to him) rather than an electrocution.
    void morir(bool atacado);
    void electrocutar();
    // Movement and look together.
    void movimiento_estado(bool estado);
    // True: the player loses control and falls until he lands on a "Piso" trigger.
    void asignar_en_el_aire(bool estado);
    // Moves the player toward posicion_final for suavidad / 2.5 s, replacing a move that runs.
    void lerp(engine::Ref<engine::Transform> posicion_final, float suavidad);
    // The navigation-mesh point under the player: near the floor hit straight below within 2
    // (near a ghost floor's own pivot), else the mesh point nearest the world origin within
    // 100, else the origin itself.
    engine::Vector3 posicion_para_la_persecucion() const;

    static void reflect(engine::Reflector<Jugador>& r);

private:
    bool puede_morir() const;
    void reproducir_camara(const std::string& estado);
    void reproducir_animacion_morir_camara();
    void sonido_hora();
    void desactivar_hora();
    engine::Routine ResucitarEncerrado();
    void despertar();
    void mostrar_hora();
    void encerrar_psicopata();
    void colocar_encerrado();
    engine::Routine perder_el_juego();
    void ocultar_hud();
    void cegar_psicopata(bool ciego);
    engine::Routine mover_con_suavidad(engine::Ref<engine::Transform> posicion_final, float suavidad);
};

#pragma once
// The killer: one component on the enemy's object. It owns his navigation agent and body
// animator, switches his three state components (patrol, alert, chase) by enabling exactly
// one, and holds the flags the other enemy components read. It turns noises anywhere in the
// house into a chase to their place, copies the values of the match's difficulty, rests
// until woken, speaks now and then and times his steps by his speed.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Agitacion;
class DragRigidbody;
class EstadoAlerta;
class EstadoPatrulla;
class EstadoPersecucion;
class FP_Controller;
class FP_Joystick;
class Hueso;
class Jugador;
class Mirar_A;
class PuertaFinal;
class Pasos;
class PsicopataOutline;
class PsicopataSkin;
class Puerta;
class VistaPsicopata;

class Psicopata : public engine::Behaviour {
public:
    // What he is doing, one state at a time. estado() answers with the first row that holds,
    // from the bottom up: a knock-out outranks an attack, which outranks a door, and so on.
    // A step with no file is in Psicopata.cpp.
    //   state        | means                      | run by
    //   EnReposo     | en_reposo, or no state on  | start, despertar; Elementos/Puerta.cpp wakes him
    //   Patrullando  | EstadoPatrulla enabled     | EstadoPatrulla.cpp
    //   Alerta       | EstadoAlerta enabled       | EstadoAlerta.cpp; PuntoCiego.cpp sends him there
    //   Persiguiendo | EstadoPersecucion enabled  | EstadoPersecucion.cpp; nuevo_ruido, VistaPsicopata.cpp
    //   EnUnaPuerta  | cor_abrir_puerta running   | iabrir_puerta
    //   Atacando     | atacando                   | atacar, from VistaPsicopata.cpp; Jugador.cpp ends it
    //   Desmayado    | desmayado                  | ragdoll, resetear_desmayo; Hueso.cpp, Armas/Escopeta.cpp
    // inmovil holds him still through the player's respawn, which Atacando covers; persiguiendo
    // (the destination is the player) qualifies a chase. Neither is a state of its own.
    enum class Estado { EnReposo, Patrullando, Alerta, Persiguiendo, EnUnaPuerta, Atacando, Desmayado };

    enum class Modo : std::int32_t { Patrulla = 0, Persecucion = 1, Alerta = 2 };
    enum class PersiguiendoA : std::int32_t { Jugador = 0, Objeto = 1, PuntoDeDestino = 2 };

    // Kept as declared; nothing reads them.
    Modo modo = Modo::Patrulla;
    PersiguiendoA persiguiendoA = PersiguiendoA::PuntoDeDestino;

    // This match's values, copied from one of the sets below on the first frame: speeds in
    // metres per second (the alert's is also its animation speed and duration factor) and
    // the knock-out time in seconds.
    float velocidadPatrulla = 2.0f;
    float velocidadPersecucion = 4.0f;
    float velocidadAlerta = 1.0f;
    float tiempoDormir = 30.0f;
    // Editor data: the sets for easy (F), normal (N), hard (D) and extreme (E).
    float velocidadPatrullaF = 0, velocidadPersecucionF = 0, velocidadAlertaF = 0, tiempoDormirF = 0;
    float velocidadPatrullaN = 0, velocidadPersecucionN = 0, velocidadAlertaN = 0, tiempoDormirN = 0;
    float velocidadPatrullaD = 0, velocidadPersecucionD = 0, velocidadAlertaD = 0, tiempoDormirD = 0;
    float velocidadPatrullaE = 0, velocidadPersecucionE = 0, velocidadAlertaE = 0, tiempoDormirE = 0;

    // Editor data: where his sight lines start, his voice lines and their sources, and the
    // basement point the player's respawn puts him at.
    engine::Ref<engine::Transform> ojos;
    std::vector<std::shared_ptr<engine::AudioClip>> voces;
    engine::Ref<engine::AudioSource> fuenteVoz;
    engine::Ref<engine::AudioSource> fuenteExtra; // the dragging sound
    engine::Ref<engine::AudioSource> fuentePasos;
    engine::Ref<engine::Transform> punto_sotano;
    engine::Ref<engine::Animator> animator; // integer "Estado": 0 moving, 1 standing, 2 attacking
    // The body, the knife and the hook, hidden while he vanishes before waking.
    engine::Ref<engine::Renderer> mesh_psicopata;
    engine::Ref<engine::Renderer> mesh_cuchillo;
    engine::Ref<engine::Renderer> mesh_gancho;
    engine::Ref<PsicopataSkin> skin;
    engine::Ref<PsicopataOutline> outline; // the X-ray; switched by others

    // Runtime state.
    engine::Ref<engine::NavMeshAgent> nav_mesh_agent;
    // None until a destination is first accepted: then any noise is far from it.
    std::optional<engine::Vector3> destino_actual;
    engine::Ref<engine::Behaviour> estado_actual;
    engine::Ref<::EstadoPatrulla> EstadoPatrulla;
    engine::Ref<::EstadoAlerta> EstadoAlerta;
    engine::Ref<::EstadoPersecucion> EstadoPersecucion;
    engine::Ref<DragRigidbody> drag_rigidbody;
    engine::Ref<Jugador> jugador;
    engine::Ref<VistaPsicopata> vista_psicopata;
    engine::Ref<FP_Joystick> joystick;
    engine::Ref<FP_Controller> controlador;
    engine::Ref<engine::BoxCollider> colliderModoFantasma;
    engine::Ref<Mirar_A> mirar_a;         // on his object: turns him to the player he attacks
    engine::Ref<PuertaFinal> puertaFinal; // once it is open, he no longer kills
    engine::Ref<Pasos> pasos;
    engine::Ref<Agitacion> agitacion;
    std::vector<engine::Ref<Hueso>> huesos;         // every bone of the loaded scenes, at creation
    bool en_reposo = false;                         // resting: no steps, no voice, not yet woken
    bool atacando = false;                          // an attack is under way, until the respawn releases him
    bool desmayado = false;                         // knocked out
    bool persiguiendo = false;                      // the current destination is the player
    bool inmovil = false;                           // held still during the player's respawn
    bool forzarColliderTriggerModoFantasma = false; // the player is inside his trigger volume
    float tiempoEntrePasos = 0.8f;                  // step interval at speed 1, seconds
    float ultimoPaso = 0.0f;                        // game time of the last step
    engine::RoutineHandle cor_abrir_puerta;         // the door routine, while one runs
    float tiempo_en_abrir_puertas = 0.0f;           // the last pause at an unlocked door, seconds
    float velocidad_anterior = 0.0f;                // the animation speed suspender_destino saved

    // A door routine is in progress.
    bool AbriendoPuertaBloqueda() const { return bool(cor_abrir_puerta); }

    void awake() override;
    void start() override;
    void update() override;
    // Clears the agitation.
    void onDisable() override;
    // A door touched on his way.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // A noise at tf's position; forzar takes it even close to the current destination.
    void nuevo_ruido(const engine::Transform& tf, bool forzar);
    // Disables the current state and enables estado, restarting it when it is the current one.
    void activar_estado(engine::Behaviour& estado);
    // The end of the player's respawn: back to a patrol that starts from rest.
    void resetear_despues_del_ataque();

    // Heads for destino when he may move; the sight width and persiguiendo follow pa always.
    void actualizar_destino(const engine::Vector3& destino, PersiguiendoA pa);
    void detener();
    void reaunudar();
    // Arrived: the agent is on, within its stopping distance, with no path pending.
    bool en_destino() const;
    void inicializar_estado(Modo estado);
    void ColliderModoFantasmaActivado(bool estado);
    float tiempo_entre_pasos() const;
    // Stops at a door: agent halted, animation at 1.8 and "Estado" 1; the resume undoes it.
    // Both do nothing while the agent is off.
    void suspender_destino();
    void continuar_hacia_destino();
    // The tag of the floor under him, "Piso" when nothing is there.
    std::string SuperficieTag() const;
    // The first hit on the line from the eyes to punto, or an empty record.
    engine::RaycastHit raycast_hit(const engine::Vector3& punto, std::uint32_t layer) const;
    // Kills the player at close range when nothing prevents it.
    void atacar();

    // A door in his way: starts the door routine unless one runs.
    void abrir_puerta(engine::Collider& other);
    // Opens an unlocked door after a pause by his speed; works at a locked one in three sound
    // stages and kicks it in. An attack or a knock-out ends it without a kick.
    engine::Routine iabrir_puerta(engine::Ref<engine::Collider> other);

    // Limp (true: animation and agent off, bones physical, the knock-out timeline started) or
    // awake again (false). A hit while limp starts a second timeline of its own.
    void ragdoll(bool estado);
    // Limp for tiempoDormir - 3 s, hidden for 3 s, then awake at the farthest waypoint.
    engine::Routine resetear_desmayo();
    engine::Routine Desaparecer();
    // The patrol waypoint farthest from the player; on a tie the earlier one. His own
    // position without waypoints or player.
    engine::Vector3 obtener_punto_mas_lejano() const;

    // His state by the table above.
    Estado estado() const;
    // The state as the trace prints it: "resting", "patrolling", "alert", "chasing", "at a door",
    // "attacking", "knocked out".
    static std::string_view nombre(Estado estado);

    static void reflect(engine::Reflector<Psicopata>& r);

private:
    void inicializar_variables_dependiendo_de_la_dificultad();
    void copiar_valores(float patrulla, float persecucion, float alerta, float dormir);
    void despertar();
    void reproducir_voz();
    void sonar_pasos();
    void sonar_arrastre();
    bool agente_activo() const;
    void velocidad_de_animacion(float velocidad);
    void estado_de_animacion(int estado);
    // The door routine's stages.
    engine::Routine pausa_en_puerta(engine::Ref<Puerta> puerta);
    engine::Routine forzar_puerta(engine::Ref<Puerta> puerta);
    bool etapa_valida(const engine::AudioSource& fuente, const Puerta& puerta) const;
    void terminar_con_la_puerta(engine::AudioSource& fuente);
    void mostrar_cuerpo(bool visible);

    // Colliders tagged "Puerta" without a door, reported once each.
    std::vector<engine::Ref<engine::Collider>> m_puertas_sin_componente;
};

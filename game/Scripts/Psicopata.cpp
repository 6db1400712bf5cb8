/*
 * Drives the killer by switching between patrol, alert and chase components while this class owns
 * the navigation agent, the animator values and the flags that overrule them all. Noises and
 * states send destinations through actualizar_destino, which refuses them while he is held or
 * attacking. Doors, attacks and knock-outs run on top: door routines pause the route and resume
 * it, an attack holds him until resetear_despues_del_ataque, and a knock-out turns the agent off
 * until its own routine wakes him elsewhere. The frame update itself only handles step and
 * dragging sounds.
 */
#include "Scripts/Psicopata.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "ControladorFPS/Scripts/UI/FP_Joystick.h"
#include "Scripts/Agitacion.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/EstadoAlerta.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/EstadoPersecucion.h"
#include "Scripts/Hueso.h"
#include "Scripts/Jugador.h"
#include "Scripts/Mirar_A.h"
#include "Scripts/Pasos.h"
#include "Scripts/PsicopataOutline.h"
#include "Scripts/PsicopataSkin.h"
#include "Scripts/Sonidos.h"
#include "Scripts/VistaPsicopata.h"
#include "Utility/DragRigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <limits>

using engine::Vector3;

namespace {

// A locked door's stages: a first try at the handle, rattling, pounding.
constexpr std::array<Sonidos::Clip Sonidos::*, 3> kEtapasEnLaPuerta = {
    &Sonidos::psico_abrir_primer_intento, &Sonidos::psico_intentando_abrir_puerta,
    &Sonidos::psico_golpeando_puerta};

} // namespace

void Psicopata::awake() {
    nav_mesh_agent = getComponent<engine::NavMeshAgent>();
    // The leading :: reaches the global type, because inside the class the member of the same name
    // hides it.
    EstadoPatrulla = getComponent<::EstadoPatrulla>();
    EstadoAlerta = getComponent<::EstadoAlerta>();
    EstadoPersecucion = getComponent<::EstadoPersecucion>();
    drag_rigidbody = getComponent<DragRigidbody>();
    colliderModoFantasma = getComponent<engine::BoxCollider>();
    mirar_a = getComponent<Mirar_A>();
    pasos = getComponent<Pasos>();
    for (Hueso* hueso : engine::findObjectsOfType<Hueso>())
        huesos.emplace_back(hueso);
    // These scene-wide searches run once, so an object created later is not picked up.
    jugador = engine::findObjectOfType<Jugador>();
    vista_psicopata = engine::findObjectOfType<VistaPsicopata>();
    joystick = engine::findObjectOfType<FP_Joystick>();
    controlador = engine::findObjectOfType<FP_Controller>();
    puertaFinal = engine::findObjectOfType<PuertaFinal>();
    agitacion = engine::findObjectOfType<Agitacion>();
}

void Psicopata::start() {
    // The chain stops at the first missing part. Returning here also means that neither the
    // wake-up timer nor the voice loop is started.
    if (!requiere(*this, bool(nav_mesh_agent), "NavMeshAgent") ||
        !requiere(*this, EstadoPatrulla && EstadoAlerta && EstadoPersecucion,
                  "EstadoPatrulla, EstadoAlerta y EstadoPersecucion") ||
        !requiere(*this, bool(ojos), "ojos")) {
        return;
    }
    EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    // Outside a menu start the options are filled in here, keeping the current difficulty. This
    // has to precede the next call, which reads the difficulty to choose speeds and sleep time.
    if (estado && !estado->escenaCargadaDesdeElMenu)
        estado->EstablecerOpciones(estado->dificultad, false, true, true, "");
    inicializar_variables_dependiendo_de_la_dificultad();
    en_reposo = true;
    // He rests for 40 seconds unless something gives him a destination first. That clears
    // en_reposo, and despertar then finds nothing to do.
    invoke("despertar", 40.0f);
    // Silent this first time because he is at rest; the call is needed to start the loop that
    // reschedules itself.
    reproducir_voz();
}

void Psicopata::update() {
    sonar_pasos();
    sonar_arrastre();
}

void Psicopata::onDisable() {
    Agitacion::calmar(agitacion.get());
}

void Psicopata::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Puerta")) abrir_puerta(other);
}

// Set again for as long as the player stays in contact, so the flag holds until the exit event
// clears it.
void Psicopata::onTriggerStay(engine::Collider& other) {
    if (other.compareTag("Jugador")) forzarColliderTriggerModoFantasma = true;
}

void Psicopata::onTriggerExit(engine::Collider& other) {
    if (other.compareTag("Jugador")) forzarColliderTriggerModoFantasma = false;
}

void Psicopata::nuevo_ruido(const engine::Transform& tf, bool forzar) {
    if (!enabled()) return; // switched off at his first frame for a missing part
    engine::NavMeshHit punto;
    if (!engine::NavMesh::samplePosition(tf.position(), punto, 2.0f, engine::NavMesh::AllAreas)) {
        const Vector3 p = tf.position();
        engine::Log::error(
            fmt::format("NavMesh sampling detected no hit near the noise at ({}, {}, {})", p.x, p.y, p.z));
        return;
    }
    // Without an earlier destination the distance is infinite, so the first noise always counts as
    // far enough.
    const float d = destino_actual ? glm::distance(*destino_actual, punto.position)
                                   : std::numeric_limits<float>::infinity();
    const float parada = nav_mesh_agent ? nav_mesh_agent->stoppingDistance : 0.0f;
    // A noise close to the current destination is ignored: with a stopping distance of 1.5, one
    // that lands 1 unit away changes nothing. forzar lifts only this distance test; being held,
    // attacking or forcing a locked door still blocks the noise.
    if ((d > parada || forzar) && !inmovil && !atacando && !AbriendoPuertaBloqueda()) {
        actualizar_destino(punto.position, PersiguiendoA::Objeto);
        if (EstadoPersecucion) activar_estado(*EstadoPersecucion);
    }
}

// The old state goes off before the new one comes on, and estado_actual is already updated when
// the new one is enabled. Passing the current state switches it off and on again instead of doing
// nothing.
void Psicopata::activar_estado(engine::Behaviour& estado) {
    if (estado_actual) estado_actual->setEnabled(false);
    estado_actual = &estado;
    estado.setEnabled(true);
}

void Psicopata::resetear_despues_del_ataque() {
    reaunudar();
    // Set before the patrol is enabled. The refused first pick leaves it true, so voice and steps
    // stay quiet until a later destination is accepted.
    en_reposo = true;
    // The patrol's first pick is refused while the flags below still hold him.
    if (EstadoPatrulla) activar_estado(*EstadoPatrulla);
    atacando = false;
    if (mirar_a) {
        mirar_a->setEnabled(false);
        mirar_a->activado = false;
    }
    inmovil = false;
}

// The vision scale and persiguiendo change even when the destination is then refused. Only an
// accepted destination restarts the agent, updates destino_actual and ends the rest.
void Psicopata::actualizar_destino(const Vector3& destino, PersiguiendoA pa) {
    switch (pa) {
    case PersiguiendoA::Jugador:
        if (vista_psicopata) vista_psicopata->ajustar_escala_de_vision(false);
        persiguiendo = true;
        break;
    case PersiguiendoA::Objeto:
        if (vista_psicopata) vista_psicopata->ajustar_escala_de_vision(false);
        persiguiendo = false;
        break;
    case PersiguiendoA::PuntoDeDestino:
        if (vista_psicopata) vista_psicopata->ajustar_escala_de_vision(true);
        persiguiendo = false;
        break;
    }
    if (!agente_activo() || inmovil || atacando) return;
    nav_mesh_agent->setDestination(destino);
    nav_mesh_agent->isStopped = false;
    destino_actual = destino;
    en_reposo = false;
}

void Psicopata::detener() {
    if (agente_activo()) nav_mesh_agent->isStopped = true;
}

void Psicopata::reaunudar() {
    if (agente_activo()) nav_mesh_agent->isStopped = false;
}

// While a path is still being computed the remaining distance may not describe it yet, so a
// pending path never counts as arrival.
bool Psicopata::en_destino() const {
    return agente_activo() && nav_mesh_agent->remainingDistance() <= nav_mesh_agent->stoppingDistance &&
           !nav_mesh_agent->pathPending();
}

// The alert state leaves both speeds as they were. Otherwise the animator gets the same number as
// the agent, so the walk cycle quickens together with the movement.
void Psicopata::inicializar_estado(Modo estado) {
    if (estado == Modo::Alerta || !nav_mesh_agent) return;
    const float velocidad = estado == Modo::Patrulla ? velocidadPatrulla : velocidadPersecucion;
    nav_mesh_agent->speed = velocidad;
    velocidad_de_animacion(velocidad);
}

// The collider comes on only if it is asked for while the player is not in contact. Switching it
// off always works.
void Psicopata::ColliderModoFantasmaActivado(bool estado) {
    if (colliderModoFantasma) colliderModoFantasma->setEnabled(estado && !forzarColliderTriggerModoFantasma);
}

float Psicopata::tiempo_entre_pasos() const {
    const bool persiguiendo_ahora = EstadoPersecucion && EstadoPersecucion->isActiveAndEnabled();
    return tiempoEntrePasos / (persiguiendo_ahora ? velocidadPersecucion : velocidadPatrulla);
}

void Psicopata::suspender_destino() {
    if (!agente_activo()) return;
    detener();
    // Saved before the override below, for continuar_hacia_destino to restore. The two calls must
    // alternate: a second suspension without a resume would save 1.8 as his normal speed.
    velocidad_anterior = animator ? animator->speed : 1.0f;
    velocidad_de_animacion(1.8f);
    estado_de_animacion(1);
}

void Psicopata::continuar_hacia_destino() {
    if (!agente_activo()) return;
    reaunudar();
    velocidad_de_animacion(velocidad_anterior);
    estado_de_animacion(0);
}

std::string Psicopata::SuperficieTag() const {
    // The line runs from the eyes to 2 units below his position, so that it crosses the floor he
    // stands on. With no hit the surface counts as \"Piso\".
    const engine::RaycastHit hit = raycast_hit(transform().position() - Vector3(0, 2, 0),
                                               engine::LayerMask::getMask({"PisoAgente", "Estatico"}));
    return hit.collider ? hit.collider->gameObject().tag() : "Piso";
}

// The caller judges the result by its collider, which stays unset when there are no eyes to cast
// from or nothing is hit.
engine::RaycastHit Psicopata::raycast_hit(const Vector3& punto, std::uint32_t layer) const {
    engine::RaycastHit hit;
    if (ojos) engine::Physics::linecast(ojos->position(), punto, hit, layer);
    return hit;
}

// Safeguards come first: he must be conscious and see a living player, with the final door still
// closed and ghost mode off. The check on muerto also keeps a repeated call from starting a second
// attack.
void Psicopata::atacar() {
    const EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    if (desmayado || !jugador || !vista_psicopata || !vista_psicopata->lo_ve() ||
        (puertaFinal && puertaFinal->abierta) || (estado && estado->modoFantasma) || jugador->muerto) {
        return;
    }
    jugador->morir(true);
    detener();
    velocidad_de_animacion(1.0f);
    estado_de_animacion(2);
    // From here new destinations and noises are refused and a door stage in progress ends, until
    // resetear_despues_del_ataque clears the flag.
    atacando = true;
    if (mirar_a) {
        mirar_a->setEnabled(true);
        mirar_a->activado = true;
    }
    if (Sonidos* sonidos = Sonidos::sonidos.get(); sonidos && sonidos->psicopata_grito)
        engine::AudioSource::playClipAtPoint(sonidos->psicopata_grito, transform().position(), 0.7f);
}

// Doors ------------------------------------------------------------------------------------

void Psicopata::abrir_puerta(engine::Collider& other) {
    // While the stored routine still counts as running, contact with another door is dropped
    // rather than starting a second routine that would suspend the route again.
    if (!cor_abrir_puerta) cor_abrir_puerta = startRoutine(iabrir_puerta(&other));
}

engine::Routine Psicopata::iabrir_puerta(engine::Ref<engine::Collider> other) {
    engine::Ref<Puerta> puerta = other ? other->getComponent<Puerta>() : nullptr;
    if (!puerta) {
        // Each collider lacking the component is remembered, so touching it repeatedly logs the
        // error once.
        if (other && std::find(m_puertas_sin_componente.begin(), m_puertas_sin_componente.end(), other) ==
                         m_puertas_sin_componente.end()) {
            m_puertas_sin_componente.push_back(other);
            engine::Log::error(fmt::format("Psicopata: '{}' is tagged \"Puerta\" but has no Puerta; skipped",
                                           other->gameObject().name()));
        }
        co_return;
    }
    if (puerta->esta_abierta) co_return;
    // Awaiting the inner routine keeps the outer one alive for the whole door, which is what the
    // check in abrir_puerta relies on.
    if (puerta->esta_bloqueada)
        co_await forzar_puerta(puerta);
    else
        co_await pausa_en_puerta(puerta);
}

engine::Routine Psicopata::pausa_en_puerta(engine::Ref<Puerta> puerta) {
    suspender_destino();
    puerta->accion_general();
    // The faster he walks, the longer the pause.
    tiempo_en_abrir_puertas = (nav_mesh_agent ? nav_mesh_agent->speed : 0.0f) * 0.4f;
    // At an agent speed of 3 the wait is 1.2 seconds. The door was set in motion before it, so he
    // stands while it moves.
    co_await engine::waitForSeconds(tiempo_en_abrir_puertas);
    // An attack meanwhile keeps him standing where it stopped him.
    if (!atacando) continuar_hacia_destino();
}

engine::Routine Psicopata::forzar_puerta(engine::Ref<Puerta> puerta) {
    // This source is temporary and sits on the door's object. Exits that still find it go through
    // terminar_con_la_puerta, which destroys it; a new exit has to do the same or sources pile up
    // on the door.
    engine::Ref<engine::AudioSource> fuente = &puerta->gameObject().addComponent<engine::AudioSource>();
    fuente->loop = false;
    fuente->volume = 0.5f;
    fuente->spatialBlend = 1.0f;
    suspender_destino();
    // Each stage lasts as long as its clip plays. If the clip ends with the door still locked and
    // closed, the loop moves on to the next stage, and after the third he breaks the door.
    for (Sonidos::Clip Sonidos::*etapa : kEtapasEnLaPuerta) {
        Sonidos* sonidos = Sonidos::sonidos.get();
        fuente->clip = sonidos ? sonidos->*etapa : nullptr;
        fuente->play();
        // By reference: the routine's frame keeps them, and a copy in the wait's temporary is
        // released twice by the compiler.
        co_await engine::waitWhile(
            [this, &fuente, &puerta] { return fuente && puerta && etapa_valida(*fuente, *puerta); });
        // The door's flags decide, unless an attack or a knock-out cut the stage short: then
        // he lets the door be.
        if (!puerta || !fuente || puerta->esta_abierta || atacando || desmayado) {
            if (fuente) terminar_con_la_puerta(*fuente);
            co_return;
        }
        // Someone unlocked the door during the stage, so he opens it normally and it is not marked
        // as broken.
        if (!puerta->esta_bloqueada) {
            puerta->accion_general();
            terminar_con_la_puerta(*fuente);
            co_return;
        }
    }
    Sonidos::reproducir(&Sonidos::psico_patea_puerta, puerta->transform().position(), 0.85f);
    // The lock is cleared before accion_general, which is called in this class only on doors that
    // are not locked.
    puerta->esta_bloqueada = false;
    puerta->esta_rota = true;
    puerta->accion_general();
    terminar_con_la_puerta(*fuente);
}

// Turns false either because the clip ended or because a flag changed. The wait does not say
// which, so forzar_puerta reads the flags again afterwards.
bool Psicopata::etapa_valida(const engine::AudioSource& fuente, const Puerta& puerta) const {
    return fuente.isPlaying() && !puerta.esta_abierta && puerta.esta_bloqueada && !atacando && !desmayado;
}

void Psicopata::terminar_con_la_puerta(engine::AudioSource& fuente) {
    if (!atacando) continuar_hacia_destino();
    fuente.stop();
    engine::destroy(fuente);
}

// Knock-out ---------------------------------------------------------------------------------

void Psicopata::ragdoll(bool estado) {
    Agitacion::calmar(agitacion.get());
    // Animator and agent go off while the bones are loose, since they would otherwise keep writing
    // the pose and position that physics now controls.
    if (animator) animator->setEnabled(!estado);
    if (nav_mesh_agent) nav_mesh_agent->setEnabled(!estado);
    desmayado = estado;
    if (drag_rigidbody) drag_rigidbody->setEnabled(estado);
    for (const engine::Ref<Hueso>& hueso : huesos) {
        if (hueso) hueso->ragdoll(estado);
    }
    // Only falling schedules the recovery; the recovery itself calls this method with false and
    // must not start another.
    if (estado) startRoutine(resetear_desmayo());
}

// tiempoDormir covers the whole knock-out. With 20, he lies visible for 17 seconds, is hidden for
// the last 3, and recovers at 20.
engine::Routine Psicopata::resetear_desmayo() {
    co_await engine::waitForSeconds(tiempoDormir - 3.0f);
    // Started without being awaited, so its 3 hidden seconds run alongside the wait below instead
    // of before it.
    startRoutine(Desaparecer());
    co_await engine::waitForSeconds(3.0f);
    ragdoll(false);
    // The warp needs an enabled agent, so it follows ragdoll(false), and it happens around the
    // moment the body is shown again.
    if (nav_mesh_agent) nav_mesh_agent->warp(obtener_punto_mas_lejano());
    transform().setRotation(engine::Quaternion::identity());
    if (mirar_a) {
        mirar_a->setEnabled(false);
        mirar_a->activado = false;
    }
}

engine::Routine Psicopata::Desaparecer() {
    mostrar_cuerpo(false);
    co_await engine::waitForSeconds(3.0f);
    mostrar_cuerpo(true);
}

// Compares straight-line distances from the player, not walking distances. Distances of 4, 9 and 9
// choose the second point, as a tie keeps the earlier one. Without a player or a valid first point
// he stays where he is.
Vector3 Psicopata::obtener_punto_mas_lejano() const {
    const std::vector<engine::Ref<engine::Transform>>* puntos =
        EstadoPatrulla ? &EstadoPatrulla->puntos_de_camino : nullptr;
    if (!puntos || puntos->empty() || !(*puntos)[0] || !jugador) return transform().position();
    const Vector3 del_jugador = jugador->transform().position();
    Vector3 mejor = (*puntos)[0]->position();
    for (const engine::Ref<engine::Transform>& punto : *puntos) {
        if (punto && glm::distance(punto->position(), del_jugador) > glm::distance(mejor, del_jugador))
            mejor = punto->position();
    }
    return mejor;
}

void Psicopata::mostrar_cuerpo(bool visible) {
    for (const engine::Ref<engine::Renderer>& malla : {mesh_psicopata, mesh_cuchillo, mesh_gancho}) {
        if (malla) malla->setEnabled(visible);
    }
}

// Several conditions can hold at once, so the order ranks them. Rest comes before the state
// components because after an attack the patrol is already enabled while he still rests.
Psicopata::Estado Psicopata::estado() const {
    if (desmayado) return Estado::Desmayado;
    if (atacando) return Estado::Atacando;
    if (AbriendoPuertaBloqueda()) return Estado::EnUnaPuerta;
    if (en_reposo) return Estado::EnReposo;
    if (EstadoPersecucion && EstadoPersecucion->enabled()) return Estado::Persiguiendo;
    if (EstadoAlerta && EstadoAlerta->enabled()) return Estado::Alerta;
    if (EstadoPatrulla && EstadoPatrulla->enabled()) return Estado::Patrullando;
    return Estado::EnReposo;
}

// The enum's number is the index, so the names must stay in the enum's order and grow with it.
std::string_view Psicopata::nombre(Estado estado) {
    constexpr std::array<std::string_view, 7> kNombres = {"resting",   "patrolling", "alert",      "chasing",
                                                          "at a door", "attacking",  "knocked out"};
    return kNombres[std::size_t(estado)];
}

void Psicopata::inicializar_variables_dependiendo_de_la_dificultad() {
    const EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    // Without a game state the four working values keep what the editor gave them.
    if (!estado) return;
    switch (estado->dificultad) {
    case EstadoJuego::Dificultad::Extrema:
    case EstadoJuego::Dificultad::Fantasma:
        copiar_valores(velocidadPatrullaE, velocidadPersecucionE, velocidadAlertaE, tiempoDormirE);
        break;
    case EstadoJuego::Dificultad::Dificil:
        copiar_valores(velocidadPatrullaD, velocidadPersecucionD, velocidadAlertaD, tiempoDormirD);
        break;
    case EstadoJuego::Dificultad::Normal:
        copiar_valores(velocidadPatrullaN, velocidadPersecucionN, velocidadAlertaN, tiempoDormirN);
        break;
    case EstadoJuego::Dificultad::Facil:
        copiar_valores(velocidadPatrullaF, velocidadPersecucionF, velocidadAlertaF, tiempoDormirF);
        break;
    }
}

void Psicopata::copiar_valores(float patrulla, float persecucion, float alerta, float dormir) {
    velocidadPatrulla = patrulla;
    velocidadPersecucion = persecucion;
    velocidadAlerta = alerta;
    tiempoDormir = dormir;
}

void Psicopata::despertar() {
    if (en_reposo && EstadoPatrulla) activar_estado(*EstadoPatrulla);
}

void Psicopata::reproducir_voz() {
    // An empty list stays silent and keeps the loop going, like any other guard.
    if (!atacando && !desmayado && !en_reposo && !voces.empty() && fuenteVoz) {
        fuenteVoz->clip = voces[std::size_t(engine::Random::range(0, int(voces.size())))];
        fuenteVoz->volume = 0.3f;
        fuenteVoz->loop = false;
        fuenteVoz->play();
    }
    // Outside the guard, so a skipped line only costs one turn: he tries again after 10 to 15
    // seconds.
    invoke("reproducir_voz", engine::Random::range(10.0f, 15.0f));
}

// The interval is recalculated every frame, so a chase shortens it at once. Returning early leaves
// ultimoPaso alone, and after a long pause the first step sounds immediately.
void Psicopata::sonar_pasos() {
    const bool en_alerta = EstadoAlerta && EstadoAlerta->isActiveAndEnabled();
    if (atacando || desmayado || en_reposo || en_alerta) return;
    if (engine::Time::time() - ultimoPaso > tiempo_entre_pasos()) {
        if (pasos && fuentePasos) pasos->PlayFootstepSounds(*fuentePasos);
        ultimoPaso = engine::Time::time();
    }
}

void Psicopata::sonar_arrastre() {
    if (!fuenteExtra) return;
    const bool moviendose = (joystick && joystick->enMovmiento) || (controlador && controlador->enMovimiento);
    if (drag_rigidbody && drag_rigidbody->esta_arrastrando && moviendose) {
        // The check keeps the clip from restarting every frame. In the other branch stop runs each
        // frame, so fuenteExtra cannot carry any other sound.
        if (!fuenteExtra->isPlaying()) fuenteExtra->play();
    } else {
        fuenteExtra->stop();
    }
}

// Also false during a knock-out, when ragdoll has disabled the agent, which turns the route
// methods into no-ops.
bool Psicopata::agente_activo() const {
    return nav_mesh_agent && nav_mesh_agent->isActiveAndEnabled();
}

void Psicopata::velocidad_de_animacion(float velocidad) {
    if (animator) animator->speed = velocidad;
}

// This class sends 0 when he walks on, 1 at a door and 2 for an attack; the animator's transitions
// have to agree with these numbers.
void Psicopata::estado_de_animacion(int estado) {
    if (animator) animator->setInteger("Estado", estado);
}

// despertar and reproducir_voz are registered under the same strings that invoke receives, so a
// rename has to change both places.
void Psicopata::reflect(engine::Reflector<Psicopata>& r) {
    using P = Psicopata;
    r.field("modo", &P::modo)
        .field("persiguiendoA", &P::persiguiendoA)
        .field("velocidadPatrulla", &P::velocidadPatrulla)
        .field("velocidadPersecucion", &P::velocidadPersecucion)
        .field("velocidadAlerta", &P::velocidadAlerta)
        .field("tiempoDormir", &P::tiempoDormir)
        .field("velocidadPatrullaF", &P::velocidadPatrullaF)
        .field("velocidadPersecucionF", &P::velocidadPersecucionF)
        .field("velocidadAlertaF", &P::velocidadAlertaF)
        .field("tiempoDormirF", &P::tiempoDormirF)
        .field("velocidadPatrullaN", &P::velocidadPatrullaN)
        .field("velocidadPersecucionN", &P::velocidadPersecucionN)
        .field("velocidadAlertaN", &P::velocidadAlertaN)
        .field("tiempoDormirN", &P::tiempoDormirN)
        .field("velocidadPatrullaD", &P::velocidadPatrullaD)
        .field("velocidadPersecucionD", &P::velocidadPersecucionD)
        .field("velocidadAlertaD", &P::velocidadAlertaD)
        .field("tiempoDormirD", &P::tiempoDormirD)
        .field("velocidadPatrullaE", &P::velocidadPatrullaE)
        .field("velocidadPersecucionE", &P::velocidadPersecucionE)
        .field("velocidadAlertaE", &P::velocidadAlertaE)
        .field("tiempoDormirE", &P::tiempoDormirE)
        .field("ojos", &P::ojos)
        .field("voces", &P::voces)
        .field("fuenteVoz", &P::fuenteVoz)
        .field("fuenteExtra", &P::fuenteExtra)
        .field("fuentePasos", &P::fuentePasos)
        .field("punto_sotano", &P::punto_sotano)
        .field("animator", &P::animator)
        .field("mesh_psicopata", &P::mesh_psicopata)
        .field("mesh_cuchillo", &P::mesh_cuchillo)
        .field("mesh_gancho", &P::mesh_gancho)
        .field("skin", &P::skin)
        .field("outline", &P::outline)
        .field("tiempoEntrePasos", &P::tiempoEntrePasos)
        .method("despertar", &P::despertar)
        .method("reproducir_voz", &P::reproducir_voz);
}

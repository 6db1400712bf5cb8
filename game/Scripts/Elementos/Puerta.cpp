/*
 * Drives a door through an animator integer, a collider switched between trigger and solid, and an
 * optional obstacle. accion_general opens it, closes it or reports a locked attempt, while the
 * lock flags change through separate calls. The parts do not all switch at once: after opening,
 * the obstacle waits for an animation event, and after closing, the collider waits for the player
 * to leave or for desactivar_trigger.
 */
#include "Scripts/Elementos/Puerta.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

bool Puerta::aun_en_animacion() const {
    return animator && animator->isInTransition(0);
}

void Puerta::awake() {
    Elemento::awake();
    animator = gameObject().getComponentInParent<engine::Animator>();
    box_collider = getComponent<engine::BoxCollider>();
    obstaculo = getComponent<engine::NavMeshObstacle>();
    psicopata = engine::findObjectOfType<Psicopata>();
    requiere(*this, bool(box_collider), "su BoxCollider");
}

void Puerta::start() {
    Elemento::start();
    asignar_accion(Accion::Agarrar, true);
    esta_abierta = estado == Estado::Abierta;
    if (box_collider) box_collider->setTrigger(esta_abierta);
}

void Puerta::accion_general() {
    // The lock matters only to a closed door; an open one can be shut whatever its flags say.
    if (esta_abierta) {
        cerrar();
    } else if (!esta_bloqueada) {
        abrir();
    } else {
        intento_bloqueada();
    }
}

void Puerta::abrir() {
    despertar_psicopata();
    estado_animacion(1);
    if (box_collider) box_collider->setTrigger(true);
    esta_abierta = true;
    Sonidos::reproducir(&Sonidos::abrir_puerta, transform().position(), 0.5f);
    // The obstacle waits for AnimEvent_CompletamenteAbierta.
}

// The collider is left as a trigger here, so the door does not turn solid around a player standing
// in it. onTriggerExit or desactivar_trigger makes it solid later.
void Puerta::cerrar() {
    estado_animacion(0);
    esta_abierta = false;
    Sonidos::reproducir(&Sonidos::cerrar_puerta, transform().position(), 0.5f);
    if (obstaculo) obstaculo->setEnabled(false);
}

void Puerta::lock_unlock_intent() {
    if (esta_abierta) return;
    esta_bloqueada ? desbloquear() : bloquear();
}

void Puerta::bloquear() {
    if (esta_rota) return;
    esta_bloqueada = true;
    Sonidos::reproducir(&Sonidos::bloqueando_puerta, transform().position(), 0.5f);
}

void Puerta::desbloquear() {
    esta_bloqueada = false;
    Sonidos::reproducir(&Sonidos::desbloqueando_puerta, transform().position(), 0.5f);
}

// Clears the lock as well, since esta_rota only makes bloquear refuse and would not release a lock
// already set. The door is not opened by this.
void Puerta::romper() {
    esta_bloqueada = false;
    esta_rota = true;
}

// The repaired door comes back unlocked.
void Puerta::restaurar_cerradura() {
    esta_rota = false;
}

void Puerta::AnimEvent_CompletamenteAbierta() {
    // The event may arrive after the door has been told to close; the flag then keeps the obstacle
    // off.
    if (esta_abierta && obstaculo) obstaculo->setEnabled(true);
}

void Puerta::desactivar_trigger() {
    // With the player still inside, the change is left to onTriggerExit.
    if (box_collider && !colisionando_con_jugador) box_collider->setTrigger(false);
}

void Puerta::onTriggerStay(engine::Collider& other) {
    if (other.compareTag("Jugador")) colisionando_con_jugador = true;
}

void Puerta::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("Jugador")) return;
    colisionando_con_jugador = false;
    // Leaving an open door only clears the flag, so the way stays passable.
    if (!esta_abierta && box_collider) box_collider->setTrigger(false);
}

void Puerta::intento_bloqueada() {
    if (EstadoJuego::estadoJuego &&
        EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.hasListeners()) {
        EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.raise();
    }
    // Plays whether or not there was a listener to raise the event for.
    Sonidos::reproducir(&Sonidos::jugador_intent_abrir_puerta_bloqueada, transform().position(), 0.5f);
}

void Puerta::despertar_psicopata() {
    // Resting, he starts his patrol; a killer already about is left alone.
    if (!iniciarPsicopata || !psicopata || !psicopata->en_reposo || !psicopata->EstadoPatrulla) return;
    psicopata->activar_estado(*psicopata->EstadoPatrulla);
}

void Puerta::estado_animacion(int valor) {
    if (animator) animator->setInteger("Estado", valor);
}

void Puerta::reflect(engine::Reflector<Puerta>& r) {
    r.base<Elemento>()
        .field("estado", &Puerta::estado)
        .field("iniciarPsicopata", &Puerta::iniciarPsicopata)
        .method("AnimEvent_CompletamenteAbierta", &Puerta::AnimEvent_CompletamenteAbierta)
        .method("desactivar_trigger", &Puerta::desactivar_trigger);
}

/*
 * Passes the player's step on the boards to the killer as a noise and plays the creak at the
 * player's navigation-mesh point.
 */
#include "Scripts/PisoCrujiente.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

void PisoCrujiente::start() {
    psicopata = engine::findObjectOfType<Psicopata>();
    jugador = engine::findObjectOfType<Jugador>();
}

void PisoCrujiente::onTriggerEnter(engine::Collider& otro) {
    if (otro.compareTag("Jugador")) crujir();
}

void PisoCrujiente::crujir() {
    if (!EstadoJuego::estadoJuego || !EstadoJuego::estadoJuego->pisosCrujen) return;
    // Not forced: the killer ignores it when he is already heading within his stopping distance of
    // the boards.
    if (psicopata) psicopata->nuevo_ruido(transform(), false);
    if (jugador) Sonidos::reproducir(&Sonidos::piso_cruje, jugador->posicion_para_la_persecucion(), 0.4f);
}

// Nothing to expose: both references are found in start.
void PisoCrujiente::reflect(engine::Reflector<PisoCrujiente>&) {}

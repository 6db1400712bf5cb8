/*
 * Reacts to a collider tagged Jugador by switching off the floor, marking the player as airborne,
 * sending the killer a noise and scheduling its own undo by name. The player and the killer are
 * looked up in start, and each missing reference is skipped on its own, so the other effects still
 * happen.
 */
#include "Scripts/Caida.h"

#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void Caida::start() {
    psicopata = engine::findObjectOfType<Psicopata>();
    jugador = engine::findObjectOfType<Jugador>();
}

void Caida::onTriggerEnter(engine::Collider& otro) {
    if (otro.compareTag("Jugador")) romper_suelo();
}

void Caida::romper_suelo() {
    // Tested before ya_roto is set, so the pieces' animation plays on the first drop alone.
    if (!ya_roto && trozos_suelo) trozos_suelo->play("Caer");
    ya_roto = true;
    if (suelo) suelo->setEnabled(false);
    if (jugador) jugador->asignar_en_el_aire(true);
    if (psicopata && caida_lugar) psicopata->nuevo_ruido(*caida_lugar, false);
    if (trozo_techo) trozo_techo->setActive(false);
    Sonidos::reproducir(&Sonidos::suelo_derrumbe, transform().position(), 0.7f);
    invoke("reactivar_suelo", REACTIVAR_EN);
}

void Caida::reactivar_suelo() {
    if (suelo) suelo->setEnabled(true);
}

void Caida::reflect(engine::Reflector<Caida>& r) {
    r.field("suelo", &Caida::suelo)
        .field("ya_roto", &Caida::ya_roto)
        .field("trozo_techo", &Caida::trozo_techo)
        .field("caida_lugar", &Caida::caida_lugar)
        .field("trozos_suelo", &Caida::trozos_suelo)
        .method("reactivar_suelo", &Caida::reactivar_suelo);
}

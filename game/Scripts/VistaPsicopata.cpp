/*
 * Turns the time the player spends inside the sight trigger into pursuit and attack. Each
 * onTriggerStay first updates the pursuit, then tests the attack distance; onTriggerExit undoes
 * the sighting. en_zona carries a sighting from one call to the next, and the two colliders are
 * swapped as a pair, so the volume that reports the player depends on whether he has been seen.
 */
#include "Scripts/VistaPsicopata.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Agitacion.h"
#include "Scripts/EstadoPersecucion.h"
#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

#include <glm/glm.hpp>

namespace {

bool modo_fantasma() {
    const EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    return estado && estado->modoFantasma;
}

} // namespace

void VistaPsicopata::awake() {
    mesh_collider = getComponent<engine::MeshCollider>();
    capsule_collider = getComponent<engine::CapsuleCollider>();
    psicopata = engine::findObjectOfType<Psicopata>();
    jugador = engine::findObjectOfType<Jugador>();
    agitacion = engine::findObjectOfType<Agitacion>();
}

void VistaPsicopata::onTriggerStay(engine::Collider& other) {
    // This null test also covers the methods called below, which use psicopata unchecked. During
    // an attack neither the pursuit nor the volume is touched.
    if (!other.compareTag("Jugador") || !psicopata || psicopata->atacando) return;
    perseguir_al_jugador();
    atacar_si_esta_cerca();
}

void VistaPsicopata::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("Jugador")) return;
    en_zona = false;
    buscar_con_el_cono();
    Agitacion::calmar(agitacion.get());
}

bool VistaPsicopata::lo_ve() const {
    if (!psicopata || !jugador) return false;
    // The player's layer has to be in the mask along with the obstacles, because the answer is
    // whether the collider struck carries the player's tag.
    const std::uint32_t capas =
        engine::LayerMask::getMask({"Estatico", "EstaticoLigeroAlSonido", "Jugador", "Elemento",
                                    "ElementoConColision", "PisoAgente", "Techo"});
    const engine::RaycastHit hit = psicopata->raycast_hit(jugador->transform().position(), capas);
    return hit.collider && hit.collider->compareTag("Jugador");
}

void VistaPsicopata::ajustar_escala_de_vision(bool agrandar) {
    engine::Vector3 escala = transform().localScale();
    // Only x changes; y and z keep their scale. With the default values x becomes 1.35 when
    // enlarged and 0.6 otherwise.
    escala.x = agrandar ? escala_x_inicial : escala_x_final;
    transform().setLocalScale(escala);
}

void VistaPsicopata::perseguir_al_jugador() {
    // Leaves en_zona and the colliders as they were, so an earlier sighting survives this pause.
    if (modo_fantasma() || psicopata->AbriendoPuertaBloqueda()) return;
    if (lo_ve()) {
        if (hacer_ojos_ciegos) {
            Agitacion::calmar(agitacion.get());
        } else {
            perseguir();
        }
        // A sighting made while blind does not count: the capsule still comes on, but losing the
        // line of sight afterwards starts no pursuit.
        en_zona = !hacer_ojos_ciegos;
        ver_con_la_capsula();
    } else if (en_zona) {
        if (hacer_ojos_ciegos) {
            en_zona = false;
            Agitacion::calmar(agitacion.get());
        } else {
            perseguir();
        }
    }
}

void VistaPsicopata::perseguir() {
    // Without a player or a pursuit state nothing is changed, and agitacion is not raised either.
    if (!jugador || !psicopata->EstadoPersecucion) return;
    psicopata->actualizar_destino(jugador->posicion_para_la_persecucion(), Psicopata::PersiguiendoA::Jugador);
    psicopata->activar_estado(*psicopata->EstadoPersecucion);
    if (agitacion) agitacion->activada = true;
}

void VistaPsicopata::atacar_si_esta_cerca() {
    if (!jugador || hacer_ojos_ciegos) return;
    // Measured between the two transforms, and strict: 1.2 attacks, exactly 1.25 does not.
    if (glm::distance(psicopata->transform().position(), jugador->transform().position()) < 1.25f)
        psicopata->atacar();
}

void VistaPsicopata::buscar_con_el_cono() {
    // Either collider may be absent; the one that exists is still switched.
    if (mesh_collider) mesh_collider->setEnabled(true);
    if (capsule_collider) capsule_collider->setEnabled(false);
}

void VistaPsicopata::ver_con_la_capsula() {
    if (mesh_collider) mesh_collider->setEnabled(false);
    if (capsule_collider) capsule_collider->setEnabled(true);
}

void VistaPsicopata::reflect(engine::Reflector<VistaPsicopata>& r) {
    r.field("escala_x_inicial", &VistaPsicopata::escala_x_inicial)
        .field("escala_x_final", &VistaPsicopata::escala_x_final);
}

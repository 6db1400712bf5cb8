/*
 * Waits for the player's trigger, releases the object to physics and reports its landing once. The
 * en_el_aire flag links the steps: caer() sets it and the first collision clears it.
 */
#include "Scripts/Inestable.h"

#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

void Inestable::awake() {
    rb = getComponent<engine::Rigidbody>();
    psicopata = engine::findObjectOfType<Psicopata>();
}

void Inestable::onTriggerEnter(engine::Collider& otro) {
    if (otro.compareTag("Jugador")) caer();
}

void Inestable::onCollisionEnter(const engine::Collision&) {
    // Contacts made while it still rests in its place are no landing.
    if (!en_el_aire) return;
    if (psicopata) psicopata->nuevo_ruido(transform(), false);
    // Cleared at the first contact, so later bounces make no new noise.
    en_el_aire = false;
    Sonidos::reproducir(&Sonidos::caida_objeto, transform().position(), 0.75f);
}

void Inestable::caer() {
    // Until now the body may be held in place; from here gravity moves it.
    if (rb) {
        rb->setKinematic(false);
        rb->setUseGravity(true);
    }
    en_el_aire = true;
    gameObject().setLayer(engine::LayerMask::nameToLayer("Fantasma"));
    caido = true;
}

void Inestable::reflect(engine::Reflector<Inestable>& r) {
    r.field("en_el_aire", &Inestable::en_el_aire).field("caido", &Inestable::caido);
}

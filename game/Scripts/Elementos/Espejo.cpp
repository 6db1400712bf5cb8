/*
 * Shatters a mirror once: the shards are released into physics with a random spin, the sounds
 * play, the mirror's own collider goes off and the highlights are destroyed. The flag
 * ya_esta_roto, returned by hecha, bars a second run.
 */
#include "Scripts/Elementos/Espejo.h"

#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void Espejo::awake() {
    ElementoConHerramienta::awake();
    box_collider = getComponent<engine::BoxCollider>();
}

void Espejo::accion_general() {
    // This does not ask for the hammer; update does, by offering Romper only while it is held.
    if (!puede_usarse()) return;
    for (const engine::Ref<engine::Rigidbody>& vidrio : vidrios) {
        if (!vidrio) continue;
        vidrio->setKinematic(false);
        vidrio->setUseGravity(true);
        float x = engine::Random::range(-1.0f, 1.0f);
        float y = engine::Random::range(-1.0f, 1.0f);
        // Drawn per shard, so that they do not all tumble alike.
        vidrio->setAngularVelocity(engine::Vector3(x, y, -3.0f));
    }
    if (fuente_de_sonido) fuente_de_sonido->play();
    if (box_collider) box_collider->setEnabled(false);
    ya_esta_roto = true;
    Sonidos::reproducir(&Sonidos::romper_vidrio, transform().position(), 0.2f);
    destruir(outlines);
}

bool Espejo::herramienta_en_mano() const {
    return en_mano<Martillo>();
}

void Espejo::reflect(engine::Reflector<Espejo>& r) {
    r.base<Elemento>()
        .field("vidrios", &Espejo::vidrios)
        .field("fuente_de_sonido", &Espejo::fuente_de_sonido)
        .field("outlines", &Espejo::outlines);
}

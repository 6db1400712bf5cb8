/*
 * Turns a nail into a loose falling body when it is pulled and adds it to the plank's shared
 * counter, which is how two separate nails bring down one plank. The plank and the body are looked
 * up in awake and checked in start, before the action uses them.
 */
#include "Scripts/Elementos/TrabaClavo.h"

#include "Scripts/Elementos/Tenaza.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void TrabaClavo::awake() {
    ElementoConHerramienta::awake();
    trabaMadera = engine::findObjectOfType<TrabaMadera>();
    rb = getComponent<engine::Rigidbody>();
}

void TrabaClavo::start() {
    ElementoConHerramienta::start();
    requiere_referencias({{"trabaMadera", bool(trabaMadera)}, {"rb", bool(rb)}});
}

void TrabaClavo::accion_general() {
    if (!puede_usarse()) return;
    rb->setKinematic(false);
    rb->setUseGravity(true);
    rb->setVelocity(engine::Vector3(0.0f, 0.0f, -0.5f));
    caido = true;
    Sonidos::reproducir(&Sonidos::quitando_clavo, transform().position(), 0.3f);
    // The increment comes before the test: the first nail makes it 1 and the plank holds, the
    // second makes it 2 and the plank falls.
    if (++trabaMadera->clavosSacados == 2) trabaMadera->Caer();
    if (outline) engine::destroy(*outline);
}

bool TrabaClavo::herramienta_en_mano() const {
    return en_mano<Tenaza>();
}

void TrabaClavo::reflect(engine::Reflector<TrabaClavo>& r) {
    r.base<Elemento>().field("outline", &TrabaClavo::outline);
}

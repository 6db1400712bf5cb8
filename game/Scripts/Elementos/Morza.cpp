/*
 * Runs a fixture in two steps, clamping a box and then crushing it to reveal a key. The state is
 * caja_colocada: update reads it to keep the action on offer once the box has left the player's
 * hands, and accion_general reads it to choose the step. Both steps act on the box referenced by
 * the scene, not on the one found in the Cartera.
 */
#include "Scripts/Elementos/Morza.h"

#include "Scripts/Cartera.h"
#include "Scripts/Elementos/CajaDeMadera.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

void Morza::awake() {
    Elemento::awake();
    llave_azul = hijo(0);
    animator = getComponent<engine::Animator>();
    psicopata = engine::findObjectOfType<Psicopata>();
}

// The game scene's set-up runs its first frame before the house's fixtures (scene order), so
// the key stays hidden whatever the set-up did with it.
void Morza::start() {
    if (llave_azul) llave_azul->setActive(false);
}

void Morza::update() {
    Elemento::update();
    bool puede = caja_colocada || (Cartera::cartera && Cartera::cartera->contiene<CajaDeMadera>());
    asignar_accion(puede ? Accion::Agarrar : Accion::SinAccion, true);
}

void Morza::accion_general() {
    if (caja_colocada) {
        romper_caja();
    } else {
        colocar_caja();
    }
}

void Morza::colocar_caja() {
    // Without the reference nothing changes: the hands keep their item and caja_colocada stays
    // false.
    if (!caja_de_madera) return;
    CajaDeMadera& caja = *caja_de_madera;
    // Objeto::agarrar_objeto deactivates what it takes, so the box has to be shown again.
    caja.gameObject().setActive(true);
    if (auto* collider = caja.getComponent<engine::Collider>()) collider->setTrigger(true);
    caja.asignar_accion(Accion::SinAccion, true);
    // The parent comes first, since the position and angles below are local to the vise.
    caja.transform().setParent(&transform(), false);
    caja.transform().setLocalPosition(caja_posicion);
    caja.transform().setLocalEulerAngles(caja_rotacion);
    caja.inmovilizar();
    caja.colocar();
    ObjetosEnMano::vaciar_manos();
    // Cleared directly, not through accion_secundaria, which would throw the box.
    if (Cartera::cartera) Cartera::cartera->objeto_en_mano = nullptr;
    caja_colocada = true;
    if (UI_DescripcionDelElemento::instance) UI_DescripcionDelElemento::instance->DesactivarDescripcion();
}

void Morza::romper_caja() {
    if (caja_de_madera) caja_de_madera->explotar();
    if (llave_azul) llave_azul->setActive(true);
    if (animator) animator->play("Cerrar");
    // The next use goes to colocar_caja again, and update offers it only with a box in hand.
    caja_colocada = false;
    if (caja_de_madera) caja_de_madera->trigger(false);
    if (psicopata && jugador) psicopata->nuevo_ruido(*jugador, false);
    // The search goes down through the children, so an outline on the key shown above goes off
    // too, until its own update lights it again.
    for (engine::Outline* outline : gameObject().getComponentsInChildren<engine::Outline>(true))
        outline->setEnabled(false);
}

void Morza::reflect(engine::Reflector<Morza>& r) {
    r.base<Elemento>()
        .field("caja_de_madera", &Morza::caja_de_madera)
        .field("caja_posicion", &Morza::caja_posicion)
        .field("caja_rotacion", &Morza::caja_rotacion)
        .field("caja_colocada", &Morza::caja_colocada);
}

/*
 * Ends a chase when the player's collider leaves the region unseen, by putting the enemy in his
 * alert state.
 */
#include "Scripts/PuntoCiego.h"

#include "Scripts/Agitacion.h"
#include "Scripts/EstadoAlerta.h"
#include "Scripts/Psicopata.h"
#include "Scripts/VistaPsicopata.h"

#include "engine/core/Runtime.h"

void PuntoCiego::awake() {
    psicopata = engine::findObjectOfType<Psicopata>();
    vista_psicopata = engine::findObjectOfType<VistaPsicopata>();
    agitacion = engine::findObjectOfType<Agitacion>();
}

void PuntoCiego::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("Jugador") || !psicopata || !vista_psicopata || !psicopata->EstadoAlerta) return;
    // Both must hold: he does not see the player, and his current destination is the player. A
    // chase after a noise is left alone.
    if (vista_psicopata->lo_ve() || !psicopata->persiguiendo) return;
    vista_psicopata->en_zona = false;
    Agitacion::calmar(agitacion.get());
    psicopata->activar_estado(*psicopata->EstadoAlerta);
    vista_psicopata->buscar_con_el_cono();
}

void PuntoCiego::reflect(engine::Reflector<PuntoCiego>&) {}

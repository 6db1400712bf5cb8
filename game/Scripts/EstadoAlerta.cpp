/*
 * Ties the search to the time the state is enabled: onEnable restarts Buscar, onDisable stops it,
 * and the routine hands over to the patrol state when its wait ends.
 */
#include "Scripts/EstadoAlerta.h"

#include "Scripts/EstadoPatrulla.h"
#include "Scripts/Psicopata.h"
#include "Scripts/RutinaDeEstado.h"

#include "engine/scene/Fields.h"

void EstadoAlerta::awake() {
    psicopata = getComponent<Psicopata>();
}

void EstadoAlerta::onEnable() {
    reiniciar_rutina(*this, buscar, "EstadoAlerta", Buscar());
}

void EstadoAlerta::onDisable() {
    detener_rutina(*this, buscar);
}

engine::Routine EstadoAlerta::Buscar() {
    if (!psicopata) co_return;
    Psicopata& p = *psicopata;
    p.ColliderModoFantasmaActivado(true);
    p.detener();
    if (animator) {
        animator->speed = p.velocidadAlerta;
        animator->setInteger("Estado", 1);
    }
    // velocidadAlerta also sets the animator's speed: at 1.5 the wait is 9 s.
    co_await engine::waitForSeconds(p.velocidadAlerta * 6.0f);
    if (p.EstadoPatrulla) p.activar_estado(*p.EstadoPatrulla);
}

void EstadoAlerta::reflect(engine::Reflector<EstadoAlerta>& r) {
    r.field("animator", &EstadoAlerta::animator);
}

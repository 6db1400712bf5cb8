/*
 * Keeps him running until he reaches the destination, then switches to the alert state; the
 * routine starts on enable and is stopped on disable.
 */
#include "Scripts/EstadoPersecucion.h"

#include "Scripts/EstadoAlerta.h"
#include "Scripts/Psicopata.h"
#include "Scripts/RutinaDeEstado.h"

#include "engine/scene/Fields.h"

void EstadoPersecucion::awake() {
    psicopata = getComponent<Psicopata>();
}

void EstadoPersecucion::onEnable() {
    reiniciar_rutina(*this, perseguir, "EstadoPersecucion", Perseguir());
}

void EstadoPersecucion::onDisable() {
    detener_rutina(*this, perseguir);
}

engine::Routine EstadoPersecucion::Perseguir() {
    if (!psicopata) co_return;
    Psicopata& p = *psicopata;
    p.inicializar_estado(Psicopata::Modo::Persecucion);
    p.reaunudar();
    if (animator) animator->setInteger("Estado", 0);
    p.ColliderModoFantasmaActivado(false);
    // No destination is chosen here; the loop relies on the one set elsewhere. If he is already
    // there, it is skipped and the alert follows without a frame's wait.
    while (!p.en_destino())
        co_await engine::nextFrame();
    if (p.EstadoAlerta) p.activar_estado(*p.EstadoAlerta);
}

void EstadoPersecucion::reflect(engine::Reflector<EstadoPersecucion>& r) {
    r.field("animator", &EstadoPersecucion::animator);
}

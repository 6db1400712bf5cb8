/*
 * Sends him to a randomly drawn waypoint when the state is enabled and hands over to the alert
 * state on arrival. The walk is a routine tied to the component: enabling starts it afresh,
 * disabling stops it, and it covers one arrival, not a whole round.
 */
#include "Scripts/EstadoPatrulla.h"

#include "Scripts/EstadoAlerta.h"
#include "Scripts/Psicopata.h"
#include "Scripts/RutinaDeEstado.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

#include <utility>

void EstadoPatrulla::awake() {
    psicopata = getComponent<Psicopata>();
}

void EstadoPatrulla::onEnable() {
    reiniciar_rutina(*this, patrullar, "EstadoPatrulla", Patrullar());
}

void EstadoPatrulla::onDisable() {
    detener_rutina(*this, patrullar);
}

void EstadoPatrulla::actualizar_destino() {
    const int n = int(puntos_de_camino.size());
    if (n == 0) {
        if (!m_sinPuntosAvisado)
            engine::Log::error("EstadoPatrulla en '" + gameObject().name() +
                               "': puntos_de_camino está vacía");
        m_sinPuntosAvisado = true;
        return;
    }
    // Slot 0 is left out of the draw because the swap below puts the last choice there. With A B C
    // D, n is 4 and the draw covers slots 1 to 3; drawing 2 gives C and leaves C B A D, so C
    // cannot come next.
    const int i = n == 1 ? 0 : engine::Random::range(1, n);
    destino_actual = puntos_de_camino[std::size_t(i)];
    if (destino_actual && psicopata)
        psicopata->actualizar_destino(destino_actual->position(), Psicopata::PersiguiendoA::PuntoDeDestino);
    std::swap(puntos_de_camino[std::size_t(i)], puntos_de_camino[0]);
}

engine::Routine EstadoPatrulla::Patrullar() {
    if (!psicopata) co_return;
    Psicopata& p = *psicopata;
    p.inicializar_estado(Psicopata::Modo::Patrulla);
    p.reaunudar();
    if (animator) animator->setInteger("Estado", 0);
    p.ColliderModoFantasmaActivado(false);
    actualizar_destino();
    // A waypoint he already counts as reached is replaced at once, and on each frame after.
    while (p.en_destino()) {
        actualizar_destino();
        co_await engine::nextFrame();
    }
    co_await engine::nextFrame();
    while (!p.en_destino())
        co_await engine::nextFrame();
    if (p.EstadoAlerta) p.activar_estado(*p.EstadoAlerta);
}

void EstadoPatrulla::reflect(engine::Reflector<EstadoPatrulla>& r) {
    r.field("animator", &EstadoPatrulla::animator)
        .field("puntos_de_camino", &EstadoPatrulla::puntos_de_camino);
}

#include "Scripts/ColisionOptimizador.h"

#include "Core/Finder.h"
#include "Scripts/Optimizador.h"

#include "engine/physics/Collider.h"

void ColisionOptimizador::awake() {
    optimizador = BrevantGames::Core::Finder::AnyByType<Optimizador>();
}

void ColisionOptimizador::onTriggerEnter(engine::Collider& otro) {
    // A scene without culling has no Optimizador: the trigger then does nothing.
    if (otro.compareTag("Jugador") && optimizador) optimizador->ActivarPiso(activarPiso);
}

void ColisionOptimizador::reflect(engine::Reflector<ColisionOptimizador>& r) {
    r.field("activarPiso", &ColisionOptimizador::activarPiso);
}

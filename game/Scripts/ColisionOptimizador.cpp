#include "Scripts/ColisionOptimizador.h"

#include "Scripts/Optimizador.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

void ColisionOptimizador::awake() {
    // Loaded but perhaps not yet created: the scene's order of objects does not matter.
    optimizador = engine::findObjectOfType<Optimizador>(true);
}

void ColisionOptimizador::onTriggerEnter(engine::Collider& otro) {
    // A scene without culling has no Optimizador: the trigger then does nothing.
    if (otro.compareTag("Jugador") && optimizador) optimizador->ActivarPiso(activarPiso);
}

void ColisionOptimizador::reflect(engine::Reflector<ColisionOptimizador>& r) {
    r.field("activarPiso", &ColisionOptimizador::activarPiso);
}

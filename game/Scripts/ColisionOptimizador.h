#pragma once
// A trigger volume that shows its floor when the player walks into it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class Optimizador;

class ColisionOptimizador : public engine::Behaviour {
public:
    int activarPiso = 0;                  // editor data: the floor to show, 1 to 3
    engine::Ref<Optimizador> optimizador; // the scene's single one, found at creation

    void awake() override;
    void onTriggerEnter(engine::Collider& otro) override;

    static void reflect(engine::Reflector<ColisionOptimizador>& r);
};

#pragma once
// The search: he stands and looks around for velocidadAlerta × 6 s, then patrols again.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

class Psicopata;

class EstadoAlerta : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::Animator> animator;
    engine::RoutineHandle buscar;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::Reflector<EstadoAlerta>& r);

private:
    engine::Routine Buscar();
};

#pragma once
// The chase: runs at chase speed to the destination someone else set (a noise or the
// player) and searches on arrival.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

class Psicopata;

class EstadoPersecucion : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::Animator> animator;
    engine::RoutineHandle perseguir;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::Reflector<EstadoPersecucion>& r);

private:
    engine::Routine Perseguir();
};

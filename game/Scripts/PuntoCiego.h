#pragma once
// A blind spot: a trigger region the player can hide in. Leaving it unseen while the enemy
// hunts him ends the hunt: the enemy stops and searches.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class Agitacion;
class Psicopata;
class VistaPsicopata;

class PuntoCiego : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;
    engine::Ref<VistaPsicopata> vista_psicopata;
    engine::Ref<Agitacion> agitacion;

    void awake() override;
    void onTriggerExit(engine::Collider& other) override;

    static void reflect(engine::Reflector<PuntoCiego>& r);
};

#pragma once
// Something loose on its place: when the player walks by it falls, and its first contact
// after that is the landing, heard by the killer.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"

class Psicopata;

class Inestable : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;  // found at creation
    engine::Ref<engine::Rigidbody> rb; // its own, found at creation
    bool en_el_aire = false;           // falling, no landing reported yet
    bool caido = false;                // the fuse box reads it

    void awake() override;
    void onTriggerEnter(engine::Collider& otro) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void caer();

    static void reflect(engine::Reflector<Inestable>& r);
};

#pragma once
// The playroom floor that gives way: each time the player walks onto it he falls to the living
// room below, with a noise for the killer; the floor comes back 3 s after each drop. Only the
// pieces' fall is played once.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

class Jugador;
class Psicopata;

class Caida : public engine::Behaviour {
public:
    static constexpr float REACTIVAR_EN = 3.0f;

    engine::Ref<Psicopata> psicopata; // found on the first frame, as the player
    engine::Ref<engine::Collider> suelo;
    engine::Ref<Jugador> jugador;
    bool ya_roto = false;
    engine::Ref<engine::GameObject> trozo_techo;
    engine::Ref<engine::Transform> caida_lugar;
    engine::Ref<engine::Animator> trozos_suelo;

    void start() override;
    void onTriggerEnter(engine::Collider& otro) override;

    void romper_suelo();
    void reactivar_suelo();

    static void reflect(engine::Reflector<Caida>& r);
};

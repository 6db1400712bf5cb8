#pragma once
// A door of the house: open or closed, locked by the player, its lock broken by the killer.
// Open, its collider is a trigger the player walks through; it turns solid again once the
// door is closed and the player has left it. The optional navigation obstacle carves the
// leaf out of the mesh only while the door stands fully open.
#include "Scripts/Elementos/Elemento.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"

#include <cstdint>

class Psicopata;

class Puerta : public Elemento {
public:
    enum class Estado : std::int32_t { Abierta = 0, Cerrada = 1 };

    // Editor data.
    Estado estado = Estado::Cerrada; // how the door starts
    bool iniciarPsicopata = false;   // opening it wakes the resting killer

    // Found at creation.
    engine::Ref<engine::Animator> animator; // on the door or its nearest parent; "Estado" 1 open, 0 closed
    engine::Ref<engine::BoxCollider> box_collider;
    engine::Ref<engine::NavMeshObstacle> obstaculo; // optional
    engine::Ref<Psicopata> psicopata;               // the scene's killer, found at the first frame

    bool esta_abierta = false;
    bool colisionando_con_jugador = false;
    bool esta_bloqueada = false; // locked by the player
    bool esta_rota = false;      // kicked in: it cannot be locked until repaired

    // The door's animator is blending between states.
    bool aun_en_animacion() const;

    void awake() override;
    void start() override;
    void accion_general() override;

    void abrir();
    void cerrar();
    void lock_unlock_intent();
    void bloquear();
    void desbloquear();
    void romper();
    void restaurar_cerradura();

    // Animation events.
    void AnimEvent_CompletamenteAbierta();
    void desactivar_trigger();

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void reflect(engine::Reflector<Puerta>& r);

private:
    void intento_bloqueada();
    // Opening a door flagged to wake him ends the killer's rest.
    void despertar_psicopata();
    void estado_animacion(int valor);
};

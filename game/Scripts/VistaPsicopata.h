#pragma once
// The enemy's sight: a trigger in front of him, a cone while he searches and a capsule around
// the player once he has seen him. Inside it the player is seen only on a clear line from the
// eyes; once seen he stays hunted while he stays inside, even behind cover. Close enough,
// in plain sight, the enemy attacks.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

class Agitacion;
class Jugador;
class Psicopata;

class VistaPsicopata : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;
    engine::Ref<Jugador> jugador;
    engine::Ref<engine::MeshCollider> mesh_collider;       // the cone, on at the start
    engine::Ref<engine::CapsuleCollider> capsule_collider; // the capsule, off at the start
    float escala_x_inicial = 1.35f;                        // local x-scale while patrolling
    float escala_x_final = 0.6f;    // local x-scale while heading for a noise or the player
    bool en_zona = false;           // seen, and not out of the volume since
    bool hacer_ojos_ciegos = false; // blind: the player's smooth moves set it
    // Raised while he hunts the player by sight, cleared when that hunt ends.
    engine::Ref<Agitacion> agitacion;

    void awake() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // A clear line from the eyes to the player.
    bool lo_ve() const;
    void ajustar_escala_de_vision(bool agrandar);
    void perseguir_al_jugador();
    void perseguir();
    void atacar_si_esta_cerca();
    // Back to searching: the cone on, the capsule off.
    void buscar_con_el_cono();

    static void reflect(engine::Reflector<VistaPsicopata>& r);

private:
    void ver_con_la_capsula();
};

#pragma once
// The vise on the workbench: the first use with the jewelry box in hand clamps the box in it,
// the second crushes it, which shows the blue key and makes a noise at the player.
#include "Scripts/Elementos/Elemento.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class CajaDeMadera;
class Psicopata;

class Morza : public Elemento {
public:
    engine::Ref<CajaDeMadera> caja_de_madera;
    // The box's local pose in the vise.
    engine::Vector3 caja_posicion{0.0f};
    engine::Vector3 caja_rotacion{0.0f};
    engine::Ref<engine::GameObject> llave_azul; // its first child, found at creation
    engine::Ref<engine::Animator> animator;     // its own, found at creation
    bool caja_colocada = false;
    engine::Ref<Psicopata> psicopata; // found at creation

    void awake() override;
    void start() override;
    void update() override;
    void accion_general() override;

    void colocar_caja();
    void romper_caja();

    static void reflect(engine::Reflector<Morza>& r);
};

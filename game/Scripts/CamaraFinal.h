#pragma once
// The ending: once the final door opens, this camera takes over from the player and plays
// the escape cinematic, whose events darken the screen and move on to the exit scene.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Jugador;
class Psicopata;

class CamaraFinal : public engine::Behaviour {
public:
    // The scene's own, found at creation.
    engine::Ref<Jugador> jugador;
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::Animator> animator; // on this object, off until the cinematic

    void awake() override;

    // Called by the final door as it opens: the cinematic starts 1 s later.
    void Final();
    void Abrir();
    // The cinematic's events.
    void activar_pantalla_negra();
    void cambiar_de_escena();

    static void reflect(engine::Reflector<CamaraFinal>& r);
};

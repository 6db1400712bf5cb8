#pragma once
// The player of the game scene, on the player's object: what the rest of the game does to the
// player's body, and what happens when the player dies.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

class Jugador : public engine::Behaviour {
public:
    // Set by a death, cleared by the respawn; the enemy's attack reads it.
    bool muerto = false;

    // The player dies; atacado is true for the enemy's attack.
    void morir(bool atacado);
    // The navigation-mesh point under the player: near the floor hit straight below within 2
    // (near a ghost floor's own pivot), else the mesh point nearest the world origin within
    // 100, else the origin itself.
    engine::Vector3 posicion_para_la_persecucion() const;

    static void reflect(engine::Reflector<Jugador>& r);
};

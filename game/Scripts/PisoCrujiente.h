#pragma once
// Floor boards that creak under the player, when the match has creaky floors: the killer hears
// them at the boards.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Jugador;
class Psicopata;

class PisoCrujiente : public engine::Behaviour {
public:
    // Found on the first frame.
    engine::Ref<Psicopata> psicopata;
    engine::Ref<Jugador> jugador;

    void start() override;
    void onTriggerEnter(engine::Collider& otro) override;

    void crujir();

    static void reflect(engine::Reflector<PisoCrujiente>& r);
};

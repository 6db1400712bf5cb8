#pragma once
// The killer's agitation: the sound sources on its object and the flag his sight raises while
// he hunts the player by sight. The sources are stopped at creation and stay silent: nothing
// in the game plays them or reads the flag yet, so it is kept for the trace.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <vector>

class Psicopata;

class Agitacion : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::AudioSource>> fuentes; // every source on the object, at creation
    std::vector<float> volumenesIniciales;                 // one 0 per source; nothing fills it
    bool activada = false;                                 // agitation wanted
    engine::Ref<Psicopata> psicopata;

    void awake() override;

    // Clears the flag of the scene's agitation, when there is one.
    static void calmar(Agitacion* agitacion);

    static void reflect(engine::Reflector<Agitacion>& r);
};

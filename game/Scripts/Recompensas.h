#pragma once
// An empty component that the scene data carries.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Recompensas : public engine::Behaviour {
public:
    static void reflect(engine::Reflector<Recompensas>& r);
};

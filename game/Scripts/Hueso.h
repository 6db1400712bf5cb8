#pragma once
// A grabbable bone of the enemy's body, tagged "Hueso". It fills the hands' bone slot while
// grabbed.
// Pending: grabbing, letting go and the ragdoll, with the killer's knock-out and bones.
#include "Scripts/Elementos/Elemento.h"

class Hueso : public Elemento {
public:
    static void reflect(engine::Reflector<Hueso>& r);
};

#pragma once
// The description text of an interactable, set in the data.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <string>

class Informacion : public engine::Behaviour {
public:
    std::string informacion;

    static void reflect(engine::Reflector<Informacion>& r);
};

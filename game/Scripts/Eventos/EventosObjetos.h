#pragma once
// Animation-event switch: hides one object of a list.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <vector>

class EventosObjetos : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objetos;

    void desactivar_objeto(int index);

    static void reflect(engine::Reflector<EventosObjetos>& r);
};

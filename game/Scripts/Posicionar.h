#pragma once
// Copies another transform's world position and rotation onto its own, when bound to call it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class Posicionar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> objetivo;
    bool copiarPosicion = false;
    bool copiarRotacion = false;

    void Copiar();

    static void reflect(engine::Reflector<Posicionar>& r);
};

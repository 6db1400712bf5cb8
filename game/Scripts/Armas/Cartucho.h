#pragma once
// A shell found in a drawer: used with the empty shotgun in the hands it reloads it and is
// gone. It never enters the hands.
#include "Scripts/Elementos/Objeto.h"

#include "engine/physics/BoxCollider.h"

class Escopeta;

class Cartucho : public Objeto {
public:
    // Found at creation.
    engine::Ref<Escopeta> escopeta;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::BoxCollider> box_collider;

    void awake() override;
    // Loads the shotgun held in the hands, when it is empty; otherwise does nothing.
    void accion_general() override;

    static void reflect(engine::Reflector<Cartucho>& r);
};

#pragma once
// The wooden plank across the final door, held by two nails: it falls when the second one
// is pulled, and that counts as one lock.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"

class TrabaMadera : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb; // found at creation
    int clavosSacados = 0;

    void awake() override;
    void start() override;
    // Called by the nail that brings the count to two.
    void Caer();

    static void reflect(engine::Reflector<TrabaMadera>& r);
};

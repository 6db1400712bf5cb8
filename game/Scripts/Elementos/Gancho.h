#pragma once
// The hook hanging over the final door: a shotgun shot brings it down, which counts as a
// lock, and it is gone 3 s later.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"

class Gancho : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body; // found at creation
    bool esta_roto = false;

    void awake() override;
    // A hook without its body says so once and is never brought down.
    void start() override;
    // Called by the shotgun on the object it hits.
    void destruir();
    void desactivar();

    static void reflect(engine::Reflector<Gancho>& r);

private:
    bool inerte = false;
};

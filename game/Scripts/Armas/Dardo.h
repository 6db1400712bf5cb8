#pragma once
// A blowgun dart. It loads straight into the empty blowgun in the hands, never through the
// hands themselves. Fired, it flies as a body; whatever it is doing, touching a bone of the
// killer knocks him out and it sticks there, to vanish 5 s later and never be used again.
// Anything else it touches it just falls on, without a landing noise.
#include "Scripts/Elementos/Objeto.h"

#include "engine/physics/BoxCollider.h"

class Bambu;

class Dardo : public Objeto {
public:
    engine::Ref<engine::BoxCollider> box_collider; // its own, found at creation
    // It hit a bone: it can never be used again.
    bool dardo_disparado = false;

    void awake() override;
    // Offers the take exactly while it can load.
    void update() override;
    void accion_general() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void reflect(engine::Reflector<Dardo>& r);

private:
    // The empty blowgun in the hands this dart can load into, or null.
    Bambu* bambu_vacio() const;
    void desactivar_dardo();
};

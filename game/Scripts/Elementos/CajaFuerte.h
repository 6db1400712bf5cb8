#pragma once
// The safe behind the mirror: with the mirror broken and the code in hand it opens, and the
// red key inside can be taken. Its collider is on only while it can be opened, so the view
// does not even see it otherwise.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/anim/Animator.h"
#include "engine/fx/Outline.h"
#include "engine/physics/Collider.h"

class Espejo;

class CajaFuerte : public ElementoConHerramienta {
public:
    engine::Ref<Espejo> espejo;
    engine::Ref<engine::Animator> animator; // on its object or the nearest parent, found at creation
    engine::Ref<engine::Collider> coll;     // its own, found at creation
    bool abierta = false;
    engine::Ref<engine::Outline> outline;

    void awake() override;
    void start() override {}
    void update() override;
    void accion_general() override;

    static void reflect(engine::Reflector<CajaFuerte>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override;

private:
    bool espejo_roto() const;
};

#pragma once
// The trunk: the rusty key opens it, and the jewelry box inside can then be taken. It keeps
// offering its action while the key is held, and a further use plays the opening again.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/anim/Animator.h"

class Baul : public ElementoConHerramienta {
public:
    engine::Ref<engine::Animator> animator; // on its object or the nearest parent, found at creation
    bool abierto = false;

    void awake() override;
    void accion_general() override;

    static void reflect(engine::Reflector<Baul>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override;
};

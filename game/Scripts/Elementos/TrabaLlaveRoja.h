#pragma once
// The red padlock, opened with the red key.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/anim/Animator.h"

class TrabaLlaveRoja : public ElementoConHerramienta {
public:
    engine::Ref<engine::Animator> animator; // on the padlock or its nearest parent, found at creation
    bool abierto = false;

    void awake() override;
    void start() override;
    void accion_general() override;

    static void reflect(engine::Reflector<TrabaLlaveRoja>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override { return abierto; }
};

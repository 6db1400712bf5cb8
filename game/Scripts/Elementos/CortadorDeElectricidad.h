#pragma once
// The power cutter by the passage: the wire cutters cut it, which marks its passage as without
// electricity. Nothing reads that mark. A further cut plays the cut again.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/anim/Animator.h"

class Pasadiso;

class CortadorDeElectricidad : public ElementoConHerramienta {
public:
    engine::Ref<Pasadiso> pasadiso;
    engine::Ref<engine::Animator> animator; // on its object or the nearest parent, found at creation
    bool cortado = false;

    void awake() override;
    void accion_general() override { cortar(); }

    void cortar();

    static void reflect(engine::Reflector<CortadorDeElectricidad>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override;
    Accion accion_ofrecida() const override { return Accion::Cortar; }
};

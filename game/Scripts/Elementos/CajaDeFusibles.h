#pragma once
// The fuse box on its loose mount: once the mount has fallen, the wire cutters cut it, which
// turns lamp 1 of the electric lock green.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/anim/Animator.h"
#include "engine/fx/Outline.h"

#include <vector>

class Inestable;
class TrabaElectricidad;

class CajaDeFusibles : public ElementoConHerramienta {
public:
    engine::Ref<TrabaElectricidad> visor;   // the scene's electric lock, found on the first frame
    engine::Ref<engine::Animator> animator; // on its object or the nearest parent, found at creation
    bool cortado = false;
    engine::Ref<Inestable> inestable; // on its parent object or below it, found at creation
    std::vector<engine::Ref<engine::Outline>> outlines;

    void awake() override;
    void start() override;
    void accion_general() override;

    static void reflect(engine::Reflector<CajaDeFusibles>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override;
    Accion accion_ofrecida() const override { return Accion::Cortar; }
};

#pragma once
// The blue chain lock, opened with the blue key: padlock and chain fall, and the lock is
// gone 3 s later.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/fx/Outline.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

class TrabaLlaveAzul : public ElementoConHerramienta {
public:
    engine::Ref<engine::Rigidbody> candado; // editor data: the padlock's body
    engine::Ref<engine::Rigidbody> rb;      // the lock's own, found at creation
    bool abierto = false;
    std::vector<engine::Ref<engine::Outline>> outlines;

    void awake() override;
    void start() override;
    void accion_general() override;
    void desactivar();

    static void reflect(engine::Reflector<TrabaLlaveAzul>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override { return abierto; }
};

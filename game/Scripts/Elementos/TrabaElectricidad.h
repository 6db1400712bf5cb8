#pragma once
// The electric lock: a box with two lamps. Cutting the fuse box turns lamp 1 green, cutting
// the lock's own cables with the wire cutters lamp 2; with both green, in either order, it
// counts as one lock.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Outline.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

class TrabaElectricidad : public ElementoConHerramienta {
public:
    // Editor data.
    engine::Ref<engine::GameObject> cable_1;
    engine::Ref<engine::GameObject> cable_2;
    engine::Ref<engine::GameObject> cable_cortado_1;
    engine::Ref<engine::GameObject> cable_cortado_2;
    // Slot 0 is the box, 1 lamp 1, 2 lamp 2.
    std::shared_ptr<engine::Material> caja_de_fusibles;
    std::shared_ptr<engine::Material> rojo;
    std::shared_ptr<engine::Material> verde;
    std::vector<engine::Ref<engine::Outline>> outlines;

    engine::Ref<engine::MeshRenderer> rd; // found at creation
    bool cortado_1 = false;               // lamp 1 green
    bool cortado_2 = false;               // lamp 2 green
    bool cortado = false;                 // its own cables cut

    void awake() override;
    void start() override;
    void accion_general() override;

    // Lamp 1: the fuse box was cut.
    void Cortar1();
    // Lamp 2: the lock's own cables were cut.
    void Cortar2();

    static void reflect(engine::Reflector<TrabaElectricidad>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override { return cortado; }
    Accion accion_ofrecida() const override { return Accion::Cortar; }

private:
    void lampara_verde(std::size_t slot);
};

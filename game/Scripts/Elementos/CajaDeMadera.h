#pragma once
// The jewelry box in the trunk: it can be taken once the trunk is open; the vise holds it,
// then crushes it into its pieces, which frees the blue key.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

class Baul;

class CajaDeMadera : public ObjetoConModelo {
public:
    // Editor data.
    std::vector<engine::Ref<engine::Rigidbody>> trozos;
    std::vector<engine::Ref<engine::BoxCollider>> box_colliders;
    std::vector<engine::Ref<engine::Outline>> outlinesMorza;
    engine::Ref<Baul> baul;

    engine::Ref<engine::BoxCollider> colider; // its own, found at creation
    engine::Ref<engine::Rigidbody> body;      // its own, found at creation
    bool colocada = false;                    // placed in the vise: never taken again

    void awake() override;
    // Replaces the proximity outline: the box never gets one.
    void update() override;

    // For the vise.
    void colocar();
    void inmovilizar();
    void trigger(bool estado);
    void explotar();

    static void reflect(engine::Reflector<CajaDeMadera>& r);

protected:
    bool se_puede_agarrar() const override;
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;

private:
    bool baul_abierto() const;
};

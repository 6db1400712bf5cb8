#pragma once
// The wire cutters: they cut the fuse box, the power cutter and the electric lock's cables.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include <vector>

class Pinza : public ObjetoConModelo {
public:
    std::vector<engine::Ref<engine::Outline>> outlinesCajaDeFusiblesYCables;

    static void reflect(engine::Reflector<Pinza>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

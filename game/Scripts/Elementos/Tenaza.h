#pragma once
// The nippers: they pull the nails of the plank on the final door.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include <vector>

class Tenaza : public ObjetoConModelo {
public:
    std::vector<engine::Ref<engine::Outline>> outlinesClavos;

    static void reflect(engine::Reflector<Tenaza>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

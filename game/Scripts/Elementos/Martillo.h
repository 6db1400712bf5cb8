#pragma once
// The hammer: it breaks the mirror, the water heater and the surveillance camera.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include <vector>

class Martillo : public ObjetoConModelo {
public:
    std::vector<engine::Ref<engine::Outline>> outlinesVidrio;
    std::vector<engine::Ref<engine::Outline>> outlinesCalefon;

    static void reflect(engine::Reflector<Martillo>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

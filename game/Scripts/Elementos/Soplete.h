#pragma once
// The blowtorch: it cuts the welded pipe on the final door, whose outline lights while the
// torch is in hand.
#include "Scripts/Elementos/ObjetoConModelo.h"

class Soplete : public ObjetoConModelo {
public:
    engine::Ref<engine::Outline> outlineTrabaSoplete;

    static void reflect(engine::Reflector<Soplete>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

#pragma once
// The paper with the safe's code. It is light: thrown, it lands without a sound or a noise.
#include "Scripts/Elementos/ObjetoConModelo.h"

class Codigo : public ObjetoConModelo {
public:
    engine::Ref<engine::Outline> outlinePuertaCajaFuerte; // may be none

    void start() override;

    static void reflect(engine::Reflector<Codigo>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

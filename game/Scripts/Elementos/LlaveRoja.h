#pragma once
// The red key, locked in the safe: it can be taken only once the safe is open, and until
// then it is out of the view ray's layers. It opens the red padlock of the final door.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include <vector>

class CajaFuerte;

class LlaveRoja : public ObjetoConModelo {
public:
    std::vector<engine::Ref<engine::Outline>> outlinesLock;
    engine::Ref<CajaFuerte> caja_fuerte;

    // Replaces the proximity outline: the key never gets one.
    void update() override;

    static void reflect(engine::Reflector<LlaveRoja>& r);

protected:
    bool se_puede_agarrar() const override;
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

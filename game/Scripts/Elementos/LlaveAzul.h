#pragma once
// The blue key: it opens the blue chain lock of the final door.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include <vector>

class LlaveAzul : public ObjetoConModelo {
public:
    std::vector<engine::Ref<engine::Outline>> outlinesLock;

    static void reflect(engine::Reflector<LlaveAzul>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

#pragma once
// A bottle, thrown for its landing noise. Its kind chooses the model in hand.
#include "Scripts/Elementos/ObjetoConModelo.h"

#include <cstdint>

class Botella : public ObjetoConModelo {
public:
    enum class Tipo : std::int32_t { Tipo_1 = 0, Tipo_2 = 1, Tipo_3 = 2 };

    Tipo tipo = Tipo::Tipo_1; // outside the three kinds: taken without a model

    static void reflect(engine::Reflector<Botella>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool) override {}
};

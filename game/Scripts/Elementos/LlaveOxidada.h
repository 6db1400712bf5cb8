/*
 * Declares a carried item that reaches its destination's outline through a reference to the trunk.
 */
#pragma once
// The rusty key: it opens the trunk.
#include "Scripts/Elementos/ObjetoConModelo.h"

// Enough for the reference below; the .cpp includes the full type to call getComponent.
class Baul;

class LlaveOxidada : public ObjetoConModelo {
public:
    engine::Ref<Baul> baul;

    static void reflect(engine::Reflector<LlaveOxidada>& r);

protected:
    ModeloEnMano modelo_en_mano() const override;
    engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const override;
    void outlines_destino(bool encendidos) override;
};

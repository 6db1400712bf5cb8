#pragma once
// An item that, once taken, shows its model in the player's hands with its opening
// animation and its picture card, and lights the outlines of the fixtures it opens;
// dropping it undoes the card and the outlines. The fixtures do the work: they see the
// item in the hands.
#include "Scripts/Elementos/Objeto.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Outline.h"

#include <string>
#include <vector>

class UI_DescripcionDelElemento;

class ObjetoConModelo : public Objeto {
public:
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;

protected:
    struct ModeloEnMano {
        engine::GameObject* modelo = nullptr; // none: the item is taken without a model
        std::string animacion;
    };

    // Whether the item can be taken now; a refused take does nothing at all.
    virtual bool se_puede_agarrar() const { return true; }
    virtual ModeloEnMano modelo_en_mano() const = 0;
    // The item's picture card among the HUD's cards.
    virtual engine::GameObject* tarjeta(const UI_DescripcionDelElemento& ui) const = 0;
    // Switches the outlines of the item's fixtures, in list order.
    virtual void outlines_destino(bool encendidos) = 0;

    // Switches every outline of the list that still exists.
    static void encender(const std::vector<engine::Ref<engine::Outline>>& outlines, bool encendidos);
    static void encender(const engine::Ref<engine::Outline>& outline, bool encendidos);
};

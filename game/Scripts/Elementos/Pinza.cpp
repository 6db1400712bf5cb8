/*
 * Supplies the wire cutters' hand model, animation name, card and outline list to the take and
 * drop logic of ObjetoConModelo.
 */
#include "Scripts/Elementos/Pinza.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano Pinza::modelo_en_mano() const {
    return {ObjetosEnMano::pinza.get(), "E_Pinza"};
}

engine::GameObject* Pinza::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.pinza.get();
}

void Pinza::outlines_destino(bool encendidos) {
    encender(outlinesCajaDeFusiblesYCables, encendidos);
}

void Pinza::reflect(engine::Reflector<Pinza>& r) {
    // ObjetoConModelo adds no reflected fields, so Objeto is named as the base.
    r.base<Objeto>().field("outlinesCajaDeFusiblesYCables", &Pinza::outlinesCajaDeFusiblesYCables);
}

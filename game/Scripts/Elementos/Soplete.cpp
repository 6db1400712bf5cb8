/*
 * Supplies the blowtorch's hand model, animation name, card and single outline to the take and
 * drop logic of ObjetoConModelo.
 */
#include "Scripts/Elementos/Soplete.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano Soplete::modelo_en_mano() const {
    return {ObjetosEnMano::soplete.get(), "E_Soplete"};
}

engine::GameObject* Soplete::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.soplete.get();
}

void Soplete::outlines_destino(bool encendidos) {
    // A single reference picks the overload that checks for a missing outline.
    encender(outlineTrabaSoplete, encendidos);
}

void Soplete::reflect(engine::Reflector<Soplete>& r) {
    r.base<Objeto>().field("outlineTrabaSoplete", &Soplete::outlineTrabaSoplete);
}

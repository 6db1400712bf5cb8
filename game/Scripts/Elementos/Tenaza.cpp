/*
 * Supplies the nippers' hand model, animation name, card and nail outlines to the take and drop
 * logic of ObjetoConModelo.
 */
#include "Scripts/Elementos/Tenaza.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano Tenaza::modelo_en_mano() const {
    return {ObjetosEnMano::tenaza.get(), "E_Tenaza"};
}

engine::GameObject* Tenaza::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.tenaza.get();
}

void Tenaza::outlines_destino(bool encendidos) {
    // The list overload passes over nails whose outline no longer exists.
    encender(outlinesClavos, encendidos);
}

void Tenaza::reflect(engine::Reflector<Tenaza>& r) {
    r.base<Objeto>().field("outlinesClavos", &Tenaza::outlinesClavos);
}

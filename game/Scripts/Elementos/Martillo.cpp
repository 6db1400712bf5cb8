/*
 * Answers the hooks ObjetoConModelo calls on a take or a drop, with both outline lists switched
 * together so the two kinds of target light and go dark as one.
 */
#include "Scripts/Elementos/Martillo.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano Martillo::modelo_en_mano() const {
    return {ObjetosEnMano::martillo.get(), "E_Martillo"};
}

engine::GameObject* Martillo::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.martillo.get();
}

void Martillo::outlines_destino(bool encendidos) {
    encender(outlinesVidrio, encendidos);
    encender(outlinesCalefon, encendidos);
}

void Martillo::reflect(engine::Reflector<Martillo>& r) {
    // ObjetoConModelo registers nothing of its own, so the chain goes straight to Objeto.
    r.base<Objeto>()
        .field("outlinesVidrio", &Martillo::outlinesVidrio)
        .field("outlinesCalefon", &Martillo::outlinesCalefon);
}

/*
 * Gives one carried item its hand model, its description card and the outline of the place where
 * it is used.
 */
#include "Scripts/Elementos/Codigo.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

void Codigo::start() {
    ObjetoConModelo::start();
    // With this set, Objeto::onCollisionEnter returns at once, before the noise and the landing
    // clip.
    liviano = true;
}

ObjetoConModelo::ModeloEnMano Codigo::modelo_en_mano() const {
    return {ObjetosEnMano::codigo.get(), "E_Codigo"};
}

engine::GameObject* Codigo::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.codigoCajaFuerte.get();
}

void Codigo::outlines_destino(bool encendidos) {
    encender(outlinePuertaCajaFuerte, encendidos);
}

void Codigo::reflect(engine::Reflector<Codigo>& r) {
    r.base<Objeto>().field("outlinePuertaCajaFuerte", &Codigo::outlinePuertaCajaFuerte);
}

#include "Scripts/Elementos/Pinza.h"

#include "Scripts/ObjetosEnMano.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano Pinza::modelo_en_mano() const {
    return {ObjetosEnMano::pinza.get(), "E_Pinza"};
}

void Pinza::outlines_destino(bool encendidos) {
    encender(outlinesCajaDeFusiblesYCables, encendidos);
}

void Pinza::reflect(engine::Reflector<Pinza>& r) {
    r.base<Objeto>().field("outlinesCajaDeFusiblesYCables", &Pinza::outlinesCajaDeFusiblesYCables);
}

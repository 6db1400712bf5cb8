#include "Scripts/Elementos/LlaveOxidada.h"

#include "Scripts/ObjetosEnMano.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano LlaveOxidada::modelo_en_mano() const {
    return {ObjetosEnMano::llaveOxidada.get(), "E_Llave"};
}

void LlaveOxidada::outlines_destino(bool) {
    // Hook: the trunk's outline lights here once the trunk is in the game.
}

void LlaveOxidada::reflect(engine::Reflector<LlaveOxidada>& r) {
    r.base<Objeto>();
}

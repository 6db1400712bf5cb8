/*
 * Gives the blue key its hand model, its description card and the outlines of the lock it opens.
 */
#include "Scripts/Elementos/LlaveAzul.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano LlaveAzul::modelo_en_mano() const {
    // The three keys share the name "E_Llave"; only the model object differs.
    return {ObjetosEnMano::llaveAzul.get(), "E_Llave"};
}

engine::GameObject* LlaveAzul::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.llaveAzul.get();
}

void LlaveAzul::outlines_destino(bool encendidos) {
    encender(outlinesLock, encendidos);
}

void LlaveAzul::reflect(engine::Reflector<LlaveAzul>& r) {
    r.base<Objeto>().field("outlinesLock", &LlaveAzul::outlinesLock);
}

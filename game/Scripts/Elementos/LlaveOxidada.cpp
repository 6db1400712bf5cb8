/*
 * Gives the rusty key its hand model, its description card and the outline of the trunk it opens.
 */
#include "Scripts/Elementos/LlaveOxidada.h"

#include "Scripts/Elementos/Baul.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

ObjetoConModelo::ModeloEnMano LlaveOxidada::modelo_en_mano() const {
    return {ObjetosEnMano::llaveOxidada.get(), "E_Llave"};
}

engine::GameObject* LlaveOxidada::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.llaveOxidada.get();
}

void LlaveOxidada::outlines_destino(bool encendidos) {
    // The outline is looked up on the trunk at each call, not stored; without a trunk nothing
    // changes.
    if (baul) encender(baul->getComponent<engine::Outline>(), encendidos);
}

void LlaveOxidada::reflect(engine::Reflector<LlaveOxidada>& r) {
    r.base<Objeto>().field("baul", &LlaveOxidada::baul);
}

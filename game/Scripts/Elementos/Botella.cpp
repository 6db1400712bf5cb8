/*
 * Maps the bottle's kind to its model in hand and the matching name, and uses the generic item
 * card for every kind.
 */
#include "Scripts/Elementos/Botella.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

#include <string>

ObjetoConModelo::ModeloEnMano Botella::modelo_en_mano() const {
    int numero = int(tipo) + 1;
    const engine::Ref<engine::GameObject>* modelos[] = {&ObjetosEnMano::botella_1, &ObjetosEnMano::botella_2,
                                                        &ObjetosEnMano::botella_3};
    // tipo is a reflected field and may hold a number outside the enum, so the range is tested
    // before indexing. Tipo_3 is 2, giving numero 3, modelos[2] and "E_Botella_3".
    if (numero < 1 || numero > 3) return {};
    return {modelos[numero - 1]->get(), "E_Botella_" + std::to_string(numero)};
}

engine::GameObject* Botella::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.objetoGenerico.get();
}

void Botella::reflect(engine::Reflector<Botella>& r) {
    r.base<Objeto>().field("tipo", &Botella::tipo);
}

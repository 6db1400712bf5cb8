#include "Scripts/Elementos/Botella.h"

#include "Scripts/ObjetosEnMano.h"

#include "engine/scene/Fields.h"

#include <string>

ObjetoConModelo::ModeloEnMano Botella::modelo_en_mano() const {
    int numero = int(tipo) + 1;
    const engine::Ref<engine::GameObject>* modelos[] = {&ObjetosEnMano::botella_1, &ObjetosEnMano::botella_2,
                                                        &ObjetosEnMano::botella_3};
    if (numero < 1 || numero > 3) return {};
    return {modelos[numero - 1]->get(), "E_Botella_" + std::to_string(numero)};
}

void Botella::reflect(engine::Reflector<Botella>& r) {
    r.base<Objeto>().field("tipo", &Botella::tipo);
}

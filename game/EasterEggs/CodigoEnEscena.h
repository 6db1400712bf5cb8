#pragma once
// The house's side of the codes: on its first frame it hides both showcase objects and shows
// the one whose code the match received from the menu, compared exactly (case included).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <string_view>

class CodigoEnEscena : public engine::Behaviour {
public:
    static constexpr std::string_view kCodigoPelmora = "BLANZ";
    static constexpr std::string_view kCodigoQuintavo = "QUORL";

    // Set in the scene data: the two showcase objects.
    engine::Ref<engine::GameObject> PelmoraGamePlay;
    engine::Ref<engine::GameObject> Quintavo;

    void start() override;

    void Analizar();
    void DesactivarTodo();

    static void reflect(engine::Reflector<CodigoEnEscena>& r);
};

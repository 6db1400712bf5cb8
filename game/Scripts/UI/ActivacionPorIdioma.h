#pragma once
// Shows its first child only in its language, checked every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <cstdint>

class ActivacionPorIdioma : public engine::Behaviour {
public:
    enum class Idioma : std::int32_t { Ingles = 0, Español = 1 };

    Idioma idioma = Idioma::Ingles;
    engine::Ref<engine::GameObject> objetivo; // its first child, taken on the first frame

    void start() override;
    void update() override;

    static void reflect(engine::Reflector<ActivacionPorIdioma>& r);
};

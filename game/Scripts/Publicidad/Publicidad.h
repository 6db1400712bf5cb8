#pragma once
// A legacy advertising component: it keeps its first instance across scenes and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Publicidad : public engine::Behaviour {
public:
    static inline engine::Ref<Publicidad> publicidad;

    void awake() override;
    void MostrarIntersticial() {}

    static void reflect(engine::Reflector<Publicidad>& r);
};

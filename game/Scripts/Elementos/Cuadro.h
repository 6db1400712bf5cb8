#pragma once
// The painting in the study: broken with bare hands, it frees the shotgun behind it.
#include "Scripts/Elementos/Elemento.h"

#include "engine/core/GameObject.h"

class Cuadro : public Elemento {
public:
    // Its first and second child, found at creation.
    engine::Ref<engine::GameObject> cuadro_sano;
    engine::Ref<engine::GameObject> cuadro_roto;
    bool ya_esta_roto = false;

    void awake() override;
    void start() override;
    void accion_general() override { romper(); }

    void romper();

    static void reflect(engine::Reflector<Cuadro>& r);
};

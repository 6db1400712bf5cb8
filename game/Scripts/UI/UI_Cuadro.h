#pragma once
// The menu's difficulty pictures, one per difficulty in the list's order: every frame the
// picture of the chosen difficulty is the one shown.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <vector>

class EstadoMenu;

class UI_Cuadro : public engine::Behaviour {
public:
    engine::Ref<EstadoMenu> estadoMenu;                             // found at creation
    std::vector<engine::Ref<engine::GameObject>> cuadrosDificultad; // by EstadoJuego::Dificultad

    void awake() override;
    // A difficulty outside the pictures changes nothing.
    void update() override;

    void DesactivarCuadros();

    static void reflect(engine::Reflector<UI_Cuadro>& r);
};

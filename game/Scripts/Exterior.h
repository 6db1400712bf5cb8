#pragma once
// The yard intro: the loading panel is up, and 11 s after the scene starts, or at once when
// the skip button is pressed, the loading animation plays and, 1.5 s later, the house starts
// loading in the background.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

class Exterior : public engine::Behaviour {
public:
    // Set in the scene data.
    engine::Ref<engine::GameObject> cargador; // with an animator that has the state "Cargar"
    engine::Ref<engine::GameObject> botonSaltar;

    bool saltado = false;

    void start() override;

    // The intro's own way into the house; it stands down when the skip came first.
    engine::Routine Escena();
    // Started by the skip button on this component, so it outlives the hidden button.
    engine::Routine Saltar();

    static void reflect(engine::Reflector<Exterior>& r);

private:
    engine::Routine CargarCasa();
};

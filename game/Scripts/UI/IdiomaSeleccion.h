#pragma once
// The menu's language list: 0 English, 1 Spanish. On its first frame it shows the language
// of the game; choosing an item sets it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"

class IdiomaSeleccion : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> dropdown; // its own list, taken on the first frame

    void start() override;

    // Bound to the list's change in the scene data.
    void CambiarIdioma();

    static void reflect(engine::Reflector<IdiomaSeleccion>& r);
};

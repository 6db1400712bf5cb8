#pragma once
// Sits on the difficulty list and keeps the menu reading it: whichever list the menu was
// given, this one is the list that starts the match.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"

class EstadoMenu;

class DificultadSelector : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<EstadoMenu> estadoMenu;

    void awake() override;
    void update() override;

    static void reflect(engine::Reflector<DificultadSelector>& r);
};

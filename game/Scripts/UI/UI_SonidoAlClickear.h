#pragma once
// A click for any control of the menu, played when a pointer goes down on it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

class EstadoMenu;

class UI_SonidoAlClickear : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<EstadoMenu> estadoMenu; // found at creation

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;
};

#pragma once
// The menu's skins button, acting when a pointer goes down on it: a click. The scene's own
// bindings open the skins panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

class EstadoMenu;

class BotonSkins : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::GameObject> flagSpain; // no step touches the flags
    engine::Ref<engine::GameObject> flagEngland;
    engine::Ref<EstadoMenu> estadoMenu; // found at creation

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    static void reflect(engine::Reflector<BotonSkins>& r);
};

#pragma once
// The menu's options button, acting when a pointer goes down on it: a click and, 0.2 s later,
// the options panel. While shown it keeps its flag on the language of the game, but only
// when the language changes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

class EstadoMenu;

class BotonOpciones : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::GameObject> flagSpain;
    engine::Ref<engine::GameObject> flagEngland;
    engine::Ref<EstadoMenu> estadoMenu; // found at creation

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    // The Spanish flag in Spanish, the English one otherwise.
    void EnableCorrespondingFlag();

    static void reflect(engine::Reflector<BotonOpciones>& r);
};

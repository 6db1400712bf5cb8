#pragma once
// The yard's skip button: a pointer going down on it skips the intro.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

class Exterior;

class UI_Saltar : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<Exterior> exterior;

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    static void reflect(engine::Reflector<UI_Saltar>& r);
};

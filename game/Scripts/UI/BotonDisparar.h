#pragma once
// A shoot button shown, and touchable, only while the weapon in hand is loaded.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

class BotonDisparar : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::Image> boton;

    void awake() override;
    void update() override;
    void onPointerDown(engine::PointerEventData& eventData) override;
};

#pragma once
// Shown, and touchable, only while a bone is held; a press does nothing: the drop button lets go.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

class BotonArrojar : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::Image> boton;

    void awake() override;
    void update() override;
    void onPointerDown(engine::PointerEventData& eventData) override;
};

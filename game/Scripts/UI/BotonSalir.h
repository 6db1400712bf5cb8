#pragma once
// The menu's quit button, acting when a pointer goes down on it. The program then stops at
// the end of the frame; every stored setting and save file is already on disk.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class BotonSalir : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData& eventData) override;
};

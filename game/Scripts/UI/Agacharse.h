#pragma once
// The HUD's crouch button: toggles the crouch and shows whether the player is now crouched.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEventData.h"

#include <memory>
#include <vector>

class Agacharse : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // Editor data: the crouched picture, then the standing one.
    std::vector<std::shared_ptr<engine::Sprite>> iconos;

    void awake() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    static void reflect(engine::Reflector<Agacharse>& r);
};

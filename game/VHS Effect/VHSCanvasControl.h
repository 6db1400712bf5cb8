#pragma once
// Setters of the VHS effect's values for controls bound in the editor.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class VHS_Effect;

class VHSCanvasControl : public engine::Behaviour {
public:
    engine::Ref<VHS_Effect> _vhs; // editor data

    void NoiseTexture(float f);
    void VerticalOffset(float f);
    void OffsetColor(float f);
    void OffsetDistortion(float f);

    static void reflect(engine::Reflector<VHSCanvasControl>& r);
};

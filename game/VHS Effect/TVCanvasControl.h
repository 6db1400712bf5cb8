#pragma once
// A setter of the TV effect's resolution for controls bound in the editor.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

class TV_Effect;

class TVCanvasControl : public engine::Behaviour {
public:
    engine::Ref<TV_Effect> _tv; // editor data

    void Resolution(float f);

    static void reflect(engine::Reflector<TVCanvasControl>& r);
};

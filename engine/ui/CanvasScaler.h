#pragma once
// Sets its canvas's scale factor from the screen size: constant, or so that the reference
// resolution fills the screen, matching its width, its height or a blend of the two.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Reflector;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f; // for ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f; // 0 matches the width, 1 the height

    // The canvas scale for a screen of that size.
    float scaleFor(Vector2 screenSize) const;

    static void reflect(Reflector<CanvasScaler>& r);
};

} // namespace engine

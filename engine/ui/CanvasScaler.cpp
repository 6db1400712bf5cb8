/*
 * Turns a screen size into one scale factor: either the fixed one, or one drawn from the width and
 * height ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::reflect(Reflector<CanvasScaler>& r) {
    r.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Guards the division below against a zero side and the logarithms against a negative ratio.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    Vector2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        // A 1600x600 screen against 800x600 has ratios 2 and 1: Expand gives 1, Shrink 2, and an
        // even blend about 1.41.
        return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
        return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space makes 0.5 the geometric mean of the two ratios.
    return std::exp2(math::lerp(std::log2(ratio.x), std::log2(ratio.y), matchWidthOrHeight));
}

} // namespace engine

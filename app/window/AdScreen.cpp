/*
 * Turns the screen's size into the rectangles of the close button and the banners, keeping no
 * state, so a resized window gets the right places on its next call.
 */
#include "app/window/AdScreen.h"

#include <algorithm>

namespace app {

engine::Rect adCloseButton(int width, int height) {
    // At 1280 x 720 the side is 60 and the margin 18, which puts the corner at (1202, 642).
    float side = float(std::min(width, height)) / 12.0f;
    float margin = side * 0.3f;
    return {float(width) - side - margin, float(height) - side - margin, side, side};
}

engine::Rect adBanner(const sdk::ads::SimulatedAds::ShownBanner& banner, int width, int height) {
    using sdk::ads::AdPosition;
    // At 1280 x 720 the scale is 2: a 320 x 50 banner becomes 640 x 100, and at Top starts at
    // (320, 620).
    float scale = float(height) / 360.0f;
    // Width and height are capped separately, so an oversized banner fills the screen's side but
    // loses its proportions.
    float w = std::min(float(banner.size.width) * scale, float(width));
    float h = std::min(float(banner.size.height) * scale, float(height));
    float left = 0.0f, centre = (float(width) - w) * 0.5f, right = float(width) - w;
    float bottom = 0.0f, middle = (float(height) - h) * 0.5f, top = float(height) - h;
    switch (banner.position) {
    case AdPosition::Top:
        return {centre, top, w, h};
    case AdPosition::Bottom:
        return {centre, bottom, w, h};
    case AdPosition::TopLeft:
        return {left, top, w, h};
    case AdPosition::TopRight:
        return {right, top, w, h};
    case AdPosition::BottomLeft:
        return {left, bottom, w, h};
    case AdPosition::BottomRight:
        return {right, bottom, w, h};
    case AdPosition::Center:
        return {centre, middle, w, h};
    }
    // For a value outside the enum's named positions.
    return {centre, bottom, w, h};
}

} // namespace app

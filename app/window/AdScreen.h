#pragma once
// Where the window draws the simulated advertising SDK's ads, in pixels from the bottom left of
// a screen that size, and in which colours: the close button of a full-screen ad sits at the
// top right, a twelfth of the screen's shorter side; banners are sized in density-independent
// pixels of a screen 360 of them high, at their position.
#include "sdk/ads/SimulatedAds.h"

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace app {

inline const engine::Color kAdPanel{0.10f, 0.14f, 0.42f, 1.0f};
inline const engine::Color kAdClose{0.92f, 0.92f, 0.92f, 1.0f};
inline const engine::Color kAdBanner{0.85f, 0.60f, 0.12f, 1.0f};
inline const engine::Color kAdText{1.0f, 1.0f, 1.0f, 1.0f};

engine::Rect adCloseButton(int width, int height);
engine::Rect adBanner(const sdk::ads::SimulatedAds::ShownBanner& banner, int width, int height);

} // namespace app

#pragma once
// The scene's fog and ambient light. Each runtime has one set, which a scene file may give
// under "renderSettings" with these field names; a scene without it keeps the current set.
#include "engine/core/Math.h"

namespace engine {

template <class T> class Reflector;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f; // linear fog only
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};

    static void reflect(Reflector<RenderSettings>& r);
    // The current runtime's settings.
    static RenderSettings& current();
};

} // namespace engine

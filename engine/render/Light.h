#pragma once
// A light source; the window shades with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Reflector;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;     // point and spot lights
    float spotAngle = 30.0f; // full cone angle in degrees
    bool shadows = false;

    static void reflect(Reflector<Light>& r);
};

} // namespace engine

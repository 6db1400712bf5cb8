#pragma once
// A half line from an origin along a unit direction.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine

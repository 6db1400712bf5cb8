#pragma once
// A rectangle by its lower-left corner and size, in pixels or units.
#include "engine/core/Codec.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const Rect&) const = default;
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
};

// Written as [x, y, width, height].
template <> struct Codec<Rect> {
    static void read(const Json& v, Rect& out, LoadContext& c) { readFloats(v, &out.x, 4, c); }
};

} // namespace engine

#pragma once
// An axis-aligned box in world space.
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f}; // half the size

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // The smallest box holding the given corners.
    static Bounds fromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // The box around this one once placed by an affine matrix.
    Bounds transformed(const Matrix4& m) const {
        Vector3 placedExtents{0.0f};
        for (int axis = 0; axis < 3; ++axis) {
            for (int i = 0; i < 3; ++i)
                placedExtents[axis] += std::abs(m[i][axis]) * extents[i];
        }
        return {Vector3(m * Vector4(center, 1.0f)), placedExtents};
    }
};

} // namespace engine

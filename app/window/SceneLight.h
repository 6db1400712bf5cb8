#pragma once
// A light as the window shades with it, read from its component once a frame. The nearest
// flat static boxes right above and below a point or spot light (its ceiling and floor) bound
// the heights it lights; a directional light reaches everywhere.
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Light.h"

#include <limits>
#include <vector>

namespace app {

struct SceneLight {
    const engine::Light* source = nullptr;
    engine::LightType type = engine::LightType::Point;
    engine::Vector3 position{0.0f};
    engine::Vector3 direction{0.0f, 0.0f, 1.0f}; // where it shines
    engine::Vector3 color{0.0f};                 // times the intensity
    float range = 1e-3f;                         // metres, point and spot lights
    float cosOuter = 1.0f;                       // cosine of half the spot angle
    // The far faces of its floor and ceiling: the bottom of the box below it, the top of the one above.
    float floor = -std::numeric_limits<float>::max();
    float ceiling = std::numeric_limits<float>::max();

    bool operator==(const SceneLight&) const = default;

    bool directional() const { return type == engine::LightType::Directional; }
    // Draws and their fragments take it between these heights, just inside the far faces, so
    // that the next storey's boxes, which start there, are out of reach.
    float bottom() const;
    float top() const;
    // Whether it reaches into the box between those heights.
    bool reaches(const engine::Bounds& bounds) const;
    // The diffuse light it casts on a surface at that point, facing along the unit normal,
    // as the Standard shader's; a point on a far face itself takes it, so the foot of a wall,
    // which starts there, is lit.
    engine::Vector3 diffuseAt(const engine::Vector3& point, const engine::Vector3& normal) const;
};

// A box at most this thick for its width stops light going up or down through it.
bool isSlab(const engine::Bounds& bounds);
// The light of the component, its floor and ceiling found among the slabs.
SceneLight sceneLight(const engine::Light& light, const std::vector<engine::Bounds>& slabs);

} // namespace app

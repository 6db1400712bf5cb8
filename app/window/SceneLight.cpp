/*
 * Copies a light into plain values and works out its diffuse light at a point. sceneLight() bounds
 * a lamp vertically by the nearest slabs below and above it, reaches() tests boxes against the
 * range and those bounds, and diffuseAt() applies them per point. Directional lights skip both
 * range and slabs.
 */
#include "app/window/SceneLight.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kFlatness = 0.25f;
constexpr float kSlabMargin = 1e-3f;

float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float SceneLight::bottom() const {
    return floor + kSlabMargin;
}

float SceneLight::top() const {
    return ceiling - kSlabMargin;
}

bool SceneLight::reaches(const engine::Bounds& bounds) const {
    if (directional()) return true;
    // The box's nearest point to the lamp. A spot's cone is not tested, so a box outside it may
    // still pass.
    engine::Vector3 nearest = glm::clamp(position, bounds.min(), bounds.max());
    return glm::distance(nearest, position) < range && bounds.max().y > bottom() && bounds.min().y < top();
}

engine::Vector3 SceneLight::diffuseAt(const engine::Vector3& point, const engine::Vector3& normal) const {
    if (directional()) return color * std::max(glm::dot(normal, -direction), 0.0f);
    engine::Vector3 toLight = position - point;
    float d = glm::length(toLight);
    if (d >= range || point.y < floor - kSlabMargin || point.y > ceiling + kSlabMargin)
        return engine::Vector3(0.0f);
    engine::Vector3 l = toLight / std::max(d, 1e-4f);
    // At half the range this is 1 - 0.25 = 0.75, squared below to 0.5625.
    float fade = std::clamp(1.0f - (d * d) / (range * range), 0.0f, 1.0f);
    float attenuation = fade * fade;
    // The rim softens over a fifth of the way to the axis: a cosOuter of 0.5 fades in from 0.5 to
    // 0.6.
    if (type == engine::LightType::Spot)
        attenuation *= smoothstep(cosOuter, cosOuter + (1.0f - cosOuter) * 0.2f, glm::dot(-l, direction));
    return color * attenuation * std::max(glm::dot(normal, l), 0.0f);
}

bool isSlab(const engine::Bounds& bounds) {
    return bounds.extents.y <= kFlatness * std::min(bounds.extents.x, bounds.extents.z);
}

SceneLight sceneLight(const engine::Light& light, const std::vector<engine::Bounds>& slabs) {
    SceneLight scene;
    scene.source = &light;
    scene.type = light.type;
    scene.position = light.transform().position();
    scene.direction = light.transform().forward();
    scene.color = engine::Vector3(light.color.r, light.color.g, light.color.b) * light.intensity;
    scene.range = std::max(light.range, 1e-3f);
    scene.cosOuter = std::cos(glm::radians(light.spotAngle * 0.5f));
    if (scene.directional()) return scene;
    float below = scene.floor, above = scene.ceiling;
    const engine::Vector3& p = scene.position;
    for (const engine::Bounds& slab : slabs) {
        engine::Vector3 min = slab.min(), max = slab.max();
        if (p.x < min.x || p.x > max.x || p.z < min.z || p.z > max.z) continue;
        // The nearest slab is chosen by its near face, but the bound is its far face, so the slab
        // itself stays lit: for a lamp at 5, a slab from 2.8 to 3 beats one topped at 0 and sets
        // the floor to 2.8.
        if (max.y <= p.y && max.y > below) {
            below = max.y;
            scene.floor = min.y;
        } else if (min.y >= p.y && min.y < above) {
            above = min.y;
            scene.ceiling = max.y;
        }
    }
    return scene;
}

} // namespace app

/*
 * Turns a screen point into a ray and intersects it with a UI element's plane, working in the
 * element's local space, where that plane is z = 0. Point queries go through screenPointToRay and
 * then meetPlane; the containment tests add a bounds check against the element's own rectangle.
 * screenRectangle goes the other way, projecting the world corners and taking their bounds. No
 * state is kept here between calls: the inverse matrix comes from the RectTransform, which caches
 * it.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// The parameter along the ray where it meets the rectangle's plane, if ahead. Written out
// on the matrix's columns: this runs for every element a pointer is tested against.
bool meetPlane(const RectTransform& rect, const Ray& ray, float& along, Vector2& localPoint) {
    // The matrix is stored column by column, so m[12] to m[14] are its translation. It is added to
    // the origin below but not to the direction.
    const float* m = &rect.worldToLocal()[0][0];
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    float dz = m[2] * d.x + m[6] * d.y + m[10] * d.z;
    // The negated comparison refuses a NaN as well as a ray almost parallel to the plane.
    if (!(std::abs(dz) > 1e-12f)) return false;
    float oz = m[2] * o.x + m[6] * o.y + m[10] * o.z + m[14];
    // Local z along the ray is oz + dz * t, so oz = -100 and dz = 1 give t = 100. An affine map
    // keeps t, so getPoint can use it on the world ray.
    along = -oz / dz;
    if (!(along >= 0.0f) || !std::isfinite(along)) return false;
    localPoint = {
        m[0] * o.x + m[4] * o.y + m[8] * o.z + m[12] + (m[0] * d.x + m[4] * d.y + m[8] * d.z) * along,
        m[1] * o.x + m[5] * o.y + m[9] * o.z + m[13] + (m[1] * d.x + m[5] * d.y + m[9] * d.z) * along};
    return true;
}

} // namespace

Ray RectTransformUtility::screenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->screenPointToRay(Vector3(screenPoint, 0.0f));
    return {Vector3(screenPoint, -100.0f), Vector3(0.0f, 0.0f, 1.0f)};
}

bool RectTransformUtility::rayHitsRectangle(const RectTransform& rect, const Ray& ray) {
    float along = 0.0f;
    Vector2 local;
    if (!meetPlane(rect, ray, along, local)) return false;
    Rect area = rect.rect();
    return local.x >= area.x && local.x < area.x + area.width && local.y >= area.y &&
           local.y < area.y + area.height;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    float along = 0.0f;
    return meetPlane(rect, screenPointToRay(camera, screenPoint), along, localPoint);
}

bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    Ray ray = screenPointToRay(camera, screenPoint);
    float along = 0.0f;
    Vector2 local;
    if (!meetPlane(rect, ray, along, local)) return false;
    worldPoint = ray.getPoint(along);
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    return rayHitsRectangle(rect, screenPointToRay(camera, screenPoint));
}

Rect RectTransformUtility::screenRectangle(const RectTransform& rect, const Camera* camera) {
    // Starts inverted, so the first corner replaces both bounds.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : rect.worldCorners()) {
        Vector2 point = camera ? Vector2(camera->worldToScreenPoint(corner)) : Vector2(corner);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace engine

#pragma once
// Screen points against UI rectangles. The camera is the one the rectangle's canvas is
// seen through; with none (an overlay canvas), screen pixels are world units and the
// point looks along +Z from 100 units in front of the screen plane.
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Ray screenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Whether the ray meets the rectangle ahead of its origin. Its lower and left edges
    // count, its upper and right ones do not.
    static bool rayHitsRectangle(const RectTransform& rect, const Ray& ray);

    // False when the ray from the point runs parallel to the rectangle's plane or meets it
    // behind the ray's origin.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // The screen rectangle, in pixels, that the rectangle covers as seen through the camera:
    // the bounds of its corners.
    static Rect screenRectangle(const RectTransform& rect, const Camera* camera = nullptr);
};

} // namespace engine

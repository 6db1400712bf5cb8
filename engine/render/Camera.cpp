/*
 * Converts between world space and screen pixels, and keeps the render system's list of cameras
 * current. Enabling and disabling add and remove the camera there, and the static lookups read
 * that same list. Both screen conversions use the same view and projection matrices, rebuilt on
 * each call from the transform, the fields and the screen size.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::reflect(Reflector<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depthTextureMode", &Camera::depthTextureMode)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

void Camera::onEnable() {
    gameObject().runtime().system<RenderSystem>().addCamera(*this);
}
void Camera::onDisable() {
    gameObject().runtime().system<RenderSystem>().removeCamera(*this);
}

Camera* Camera::main() {
    for (Camera* camera : Runtime::current().system<RenderSystem>().cameras()) {
        if (camera->compareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = Runtime::current().system<RenderSystem>().cameras();
    // Sorts a copy, so the render system's list keeps the order that main() searches in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    Matrix4 pose = glm::translate(Matrix4(1.0f), transform().position()) *
                   glm::mat4_cast(glm::quat(transform().rotation()));
    // The inverse pose leaves forward on +Z, so the flip is applied last: a point 5 units ahead
    // goes from z = 5 to z = -5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToScreenPoint(const Vector3& position) const {
    Vector4 view = worldToCameraMatrix() * Vector4(position, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    Vector2 ndc = Vector2(clip) / clip.w;
    Vector2 screen = (ndc * 0.5f + 0.5f) * Vector2(float(Screen::width()), float(Screen::height()));
    return {screen, -view.z};
}

Ray Camera::screenPointToRay(const Vector3& position) const {
    // On a screen 800 pixels wide, x = 600 becomes 0.75 * 2 - 1 = 0.5.
    Vector2 ndc = Vector2(position) / Vector2(float(Screen::width()), float(Screen::height())) * 2.0f - 1.0f;
    Matrix4 toWorld = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Takes a clip depth back to the world: -1 is the near plane, 1 the far. The inverse of a
    // perspective matrix does not keep w at 1, hence the division.
    auto unproject = [&](float z) {
        Vector4 p = toWorld * Vector4(ndc, z, 1.0f);
        return Vector3(p) / p.w;
    };
    Vector3 nearPoint = unproject(-1.0f);
    return {nearPoint, math::normalized(unproject(1.0f) - nearPoint)};
}

} // namespace engine

/*
 * Registers the canvas with the event system while it is enabled, and turns a screen size into the
 * rect's size, position, rotation and scale. Walks up the ancestors find the root canvas, whose
 * mode and camera decide between placement in pixels and placement in front of the camera.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Canvas::reflect(Reflector<Canvas>& r) {
    r.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleFactor", &Canvas::m_scaleFactor);
}

void Canvas::awake() {
    RectTransform::ensure(gameObject());
}

void Canvas::onEnable() {
    gameObject().runtime().system<EventSystem>().addCanvas(*this);
}
void Canvas::onDisable() {
    // Looks the event system up without requiring it, so disabling also works when there is none.
    if (EventSystem* events = gameObject().runtime().findSystem<EventSystem>()) events->removeCanvas(*this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) return false;
    }
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // The walk goes on past the first hit, so the outermost canvas wins.
        if (const Canvas* canvas = t->gameObject().getComponent<Canvas>()) root = canvas;
    }
    return *root;
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceCamera ? root.worldCamera.get() : nullptr;
}

void Canvas::place(Vector2 screenSize) {
    RectTransform* rect = getComponent<RectTransform>();
    if (!rect) return;
    if (CanvasScaler* scaler = getComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        m_scaleFactor = scaler->scaleFor(screenSize);
    }
    // A zero or negative factor counts as 1, which keeps the division finite. A 1920x1080 screen
    // at factor 2 gives a 960x540 rect.
    float scale = m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
    Vector2 size = screenSize / scale;
    if (rect->anchorMin() != Vector2(0.0f)) rect->setAnchorMin(Vector2(0.0f));
    if (rect->anchorMax() != Vector2(0.0f)) rect->setAnchorMax(Vector2(0.0f));
    if (rect->pivot() != Vector2(0.5f)) rect->setPivot(Vector2(0.5f));
    rect->setSizeDelta(size);

    Vector3 position(screenSize * 0.5f, 0.0f);
    Quaternion rotation = Quaternion::identity();
    float unit = scale;
    if (const Camera* camera = eventCamera()) {
        const Transform& view = camera->transform();
        position = view.position() + view.forward() * planeDistance;
        rotation = view.rotation();
        // The view's height at planeDistance: 60 degrees at 100 ahead gives about 115.5, so a rect
        // 1080 high is scaled by about 0.107.
        float viewHeight = 2.0f * planeDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        unit = size.y > 0.0f ? viewHeight / size.y : 1.0f;
    }
    // Writing only on a change keeps every element's cached inverse valid.
    Transform& t = transform();
    if (t.position() != position) t.setPosition(position);
    // A quaternion and its negation are the same rotation, hence the absolute value: a dot near 1
    // or -1 means no change.
    if (std::abs(math::dot(t.rotation(), rotation)) < 1.0f - 1e-6f) t.setRotation(rotation);
    if (t.localScale() != Vector3(unit)) t.setLocalScale(Vector3(unit));
}

} // namespace engine

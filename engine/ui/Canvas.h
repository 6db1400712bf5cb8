#pragma once
// The root of a UI tree. A root canvas sizes its RectTransform to the screen divided by
// its scale factor (from a CanvasScaler beside it, when there is one) and places it: over
// the screen in pixels (overlay), or facing its world camera planeDistance ahead, filling
// the view (camera). Graphics draw and take pointers in hierarchy order; canvases by mode
// (overlay above camera), then sortingOrder, then the order they were enabled.
//
// A canvas inside another canvas's tree is part of that tree: only root canvases order,
// draw and hit-test on their own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

template <class T> class Reflector;
class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    // From the CanvasScaler beside it, else as set in data.
    float scaleFactor() const { return m_scaleFactor; }

    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // The camera pointers are seen through: null for an overlay, or a camera canvas without one.
    Camera* eventCamera() const;
    // The enabled graphics of this root canvas's tree, bottom first, as of the event
    // system's last refresh.
    const std::vector<Ref<Graphic>>& graphics() const { return m_graphics; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<Canvas>& r);

private:
    friend class EventSystem;
    // Sizes and places a root canvas for the screen.
    void place(Vector2 screenSize);

    float m_scaleFactor = 1.0f;
    std::vector<Ref<Graphic>> m_graphics;
};

} // namespace engine

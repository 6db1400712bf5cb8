#pragma once
// One pointer (a finger, or the mouse's left button) as the event system tracks it from
// frame to frame; handlers receive it with each event. Positions are screen pixels from the
// lower-left corner.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Camera;
class Canvas;
class GameObject;

// The topmost graphic under a pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;
    Vector2 screenPosition{0.0f};
};

struct PointerEventData {
    static constexpr int kMouseId = -1; // fingers use their own ids

    int pointerId = kMouseId;
    Vector2 position{0.0f};
    Vector2 delta{0.0f}; // since the last frame
    Vector2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects receiving this pointer's events.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The hovered object and its ancestors, each of which has had an enter.
    std::vector<Ref<GameObject>> hovered;
    bool dragging = false;
    bool eligibleForClick = false;
    // False: dragging begins with the first movement (a down handler may clear it).
    bool useDragThreshold = true;

    // The camera the press was seen through; null for an overlay canvas.
    Camera* pressEventCamera() const;

    // A handler marks the event as dealt with; the mark lasts for the rest of the frame.
    void use() { m_used = true; }
    bool used() const { return m_used; }
    void reset() { m_used = false; }

private:
    bool m_used = false;
};

// Handlers: components that take pointer events. Down, click, drag, begin drag and end
// drag go to the first object, from the one hit up through its parents, with a handler of
// that kind; up goes to the object that took the down, drag to the one found at the press.
// Enter and exit go to every object on the path between the old and the new hovered one.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine

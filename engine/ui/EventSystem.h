#pragma once
// The UI's per-runtime service. At the input step of each frame it lays out the canvases
// for the screen, then turns this frame's touches (or, without touches, the mouse's left
// button) into pointers and delivers their events; before drawing it lays out again, so
// drawing sees the frame's final state.
//
// A pointer hits the topmost enabled graphic under it that is a raycast target and whose
// canvas groups block raycasts. Per pointer and frame: a press (enter on the way, down,
// and the drag target chosen), then a release (up, click when released over what took the
// down, end drag; a finger also exits), else hover changes and dragging, which begins once
// the pointer has moved pixelDragThreshold from the press. A drag that starts on another
// object than the press target ends that press without a click.
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;
class Transform;
class Runtime;

class EventSystem : public System {
public:
    explicit EventSystem(Runtime& runtime);

    float pixelDragThreshold = 10.0f;

    void input() override;
    void render() override;

    // One pointer's state this frame, as input() reads it from touches and the mouse.
    struct PointerInput {
        int pointerId = PointerEventData::kMouseId;
        Vector2 position{0.0f};
        bool pressed = false;  // went down this frame
        bool released = false; // went up this frame (after pressed, when both)
    };
    // Delivers one pointer's events; input() calls it, and tests may too.
    void processPointer(const PointerInput& pointer);
    // Sizes and places the canvases for the screen, applies the layout groups and lists
    // each canvas's graphics.
    void refreshCanvases();
    // The topmost graphic taking pointers at a screen point, against the last refresh.
    RaycastResult raycast(Vector2 screenPosition) const;
    // The root canvases, bottom first, as of the last refresh.
    const std::vector<Ref<Canvas>>& canvases() const { return m_order; }
    // A pointer being tracked, or null.
    const PointerEventData* pointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the old selection, then selects the new one (null: none).
    void setSelectedGameObject(GameObject* selected);

    // A root canvas is placed for the screen as soon as it is enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addLayoutGroup(LayoutGroup& group);
    void removeLayoutGroup(LayoutGroup& group);
    // The enabled graphics, by object: a canvas lists them without testing every component.
    void addGraphic(Graphic& graphic);
    void removeGraphic(Graphic& graphic);

private:
    void press(PointerEventData& pointer, GameObject* over);
    void release(PointerEventData& pointer, GameObject* over);
    void drag(PointerEventData& pointer);
    void enterAndExit(PointerEventData& pointer, GameObject* entered);
    void deselectIfSelectionChanged(GameObject* over);
    Vector2 screenSize() const;
    void collectGraphics(const Transform& node, std::vector<Ref<Graphic>>& out) const;

    Runtime& m_runtime;
    std::map<int, PointerEventData> m_pointers;
    std::vector<Ref<Canvas>> m_canvases; // in the order they were enabled
    std::vector<Ref<Canvas>> m_order;
    std::vector<Ref<LayoutGroup>> m_layoutGroups;
    std::unordered_map<const GameObject*, Ref<Graphic>> m_graphics;
    Ref<GameObject> m_selected;
    bool m_selecting = false;
};

} // namespace engine

/*
 * Works in two stages. refreshCanvases() sorts the root canvases into m_order, places them, runs
 * the layout groups and lists each canvas's graphics; raycast() then searches those lists. input()
 * refreshes first and feeds each pointer through processPointer(), which keeps its state in
 * m_pointers between frames and hands it to press(), release(), enterAndExit() and drag(). Events
 * reach components through execute(), often after handlerOf() has picked the object. Canvases,
 * graphics and pointer targets are kept as Ref and may read as null later.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// The live, enabled components of target that handle H.
template <class H> std::vector<H*> handlersOn(const GameObject& target) {
    std::vector<H*> found;
    for (const auto& c : target.components()) {
        // A disabled or destroyed component doesn't count as a handler, so handlerOf() walks past
        // an object whose only handlers are switched off.
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (H* handler = dynamic_cast<H*>(c.get())) found.push_back(handler);
    }
    return found;
}

// Calls the event on every handler of target; false if it has none.
template <class H>
bool execute(GameObject* target, PointerEventData& data, void (H::*event)(PointerEventData&)) {
    if (!target) return false;
    // Listed first: a handler may add components to its object.
    std::vector<H*> handlers = handlersOn<H>(*target);
    for (H* handler : handlers)
        guarded(dynamic_cast<const Object*>(handler), "pointer event", [&] { (handler->*event)(data); });
    return !handlers.empty();
}

// The first object from start up through its parents with a handler of H.
template <class H> GameObject* handlerOf(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (!handlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

// Delivers the event to handlerOf<H>(start); returns that object.
template <class H>
GameObject* executeHierarchy(GameObject* start, PointerEventData& data, void (H::*event)(PointerEventData&)) {
    GameObject* target = handlerOf<H>(start);
    execute(target, data, event);
    return target;
}

// The nearest object that is a or above it and also b or above it. For a = Panel/Row/Icon and b =
// Panel/Row/Label that is Row; objects under different roots share none and give null.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent()) {
        if (b->transform().isChildOf(*t) || &b->transform() == t) return &t->gameObject();
    }
    return nullptr;
}

// Overlay canvases rank above the rest whatever their sortingOrder: an overlay with order 0 still
// sorts after, so on top of, a camera canvas with order 5.
int modeRank(const Canvas& canvas) {
    return canvas.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

// Counts the parents above t: 0 for a root, and more for a child than for its parent.
int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

EventSystem::EventSystem(Runtime& runtime) : m_runtime(runtime) {
    // Created first, so that its input step has taken this frame's snapshot before ours.
    runtime.system<InputSystem>();
}

// Canvases --------------------------------------------------------------------------------

Vector2 EventSystem::screenSize() const {
    const ScreenState& screen = m_runtime.system<InputSystem>().screen;
    return {float(screen.width), float(screen.height)};
}

void EventSystem::addCanvas(Canvas& canvas) {
    m_canvases.emplace_back(&canvas);
    if (canvas.isRootCanvas()) canvas.place(screenSize());
}

// Takes the canvas out of m_order too, so a raycast before the next refresh no longer hits it, and
// drops entries whose canvas is gone.
void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
    std::erase_if(m_order, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

void EventSystem::addLayoutGroup(LayoutGroup& group) {
    m_layoutGroups.emplace_back(&group);
}

void EventSystem::removeLayoutGroup(LayoutGroup& group) {
    std::erase_if(m_layoutGroups, [&](const Ref<LayoutGroup>& g) { return !g || g == &group; });
}

void EventSystem::refreshCanvases() {
    Vector2 screen = screenSize();
    m_order.clear();
    for (const Ref<Canvas>& canvas : m_canvases) {
        if (canvas && canvas->isRootCanvas()) m_order.push_back(canvas);
    }
    // The sort is stable, so canvases of equal rank and order stay as they were enabled, the later
    // one on top. Null entries were left out above, so the comparison may dereference.
    std::stable_sort(m_order.begin(), m_order.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        if (modeRank(*a) != modeRank(*b)) return modeRank(*a) < modeRank(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Ref<Canvas>& canvas : m_order)
        canvas->place(screen);

    // A group sizes its children, which may hold groups of their own.
    std::vector<LayoutGroup*> groups;
    for (const Ref<LayoutGroup>& group : m_layoutGroups) {
        if (group) groups.push_back(group.get());
    }
    std::stable_sort(groups.begin(), groups.end(), [](LayoutGroup* a, LayoutGroup* b) {
        return depthOf(a->transform()) < depthOf(b->transform());
    });
    for (LayoutGroup* group : groups)
        group->rebuild();

    for (const Ref<Canvas>& canvas : m_order) {
        canvas->m_graphics.clear();
        collectGraphics(canvas->transform(), canvas->m_graphics);
    }
}

// Lists parents before children and siblings in order, so a later entry lies over an earlier one.
// It doesn't stop at a nested canvas, whose graphics thus join the root canvas's list. An inactive
// object cuts off its whole subtree.
void EventSystem::collectGraphics(const Transform& node, std::vector<Ref<Graphic>>& out) const {
    if (!node.gameObject().activeInHierarchy()) return;
    if (auto it = m_graphics.find(&node.gameObject()); it != m_graphics.end() && it->second)
        out.push_back(it->second);
    for (const Transform* child : node.children())
        collectGraphics(*child, out);
}

void EventSystem::addGraphic(Graphic& graphic) {
    m_graphics.try_emplace(&graphic.gameObject(), &graphic);
}

void EventSystem::removeGraphic(Graphic& graphic) {
    // An object draws one graphic: the first enabled.
    if (auto it = m_graphics.find(&graphic.gameObject()); it != m_graphics.end() && it->second == &graphic) {
        m_graphics.erase(it);
    }
}

RaycastResult EventSystem::raycast(Vector2 screenPosition) const {
    RaycastResult result;
    result.screenPosition = screenPosition;
    // Canvases and their graphics are both listed bottom to top, so walking backwards makes the
    // first hit the topmost one.
    for (auto canvas = m_order.rbegin(); canvas != m_order.rend(); ++canvas) {
        if (!*canvas) continue;
        Ray ray = RectTransformUtility::screenPointToRay((*canvas)->eventCamera(), screenPosition);
        const std::vector<Ref<Graphic>>& graphics = (*canvas)->graphics();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* graphic = it->get();
            // The list dates from the last refresh, so a graphic may have gone or been disabled
            // since then.
            if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            const RectTransform* rect = graphic->rectTransform();
            if (!rect || !RectTransformUtility::rayHitsRectangle(*rect, ray)) continue;
            if (!CanvasGroup::stateOf(graphic->gameObject()).blocksRaycasts) continue;
            result.gameObject = &graphic->gameObject();
            result.canvas = canvas->get();
            return result;
        }
    }
    return result;
}

// Pointers ----------------------------------------------------------------------------------

void EventSystem::input() {
    refreshCanvases();
    int touches = Input::touchCount();
    if (touches == 0) {
        processPointer({PointerEventData::kMouseId, Vector2(Input::mousePosition()),
                        Input::getMouseButtonDown(0), Input::getMouseButtonUp(0)});
    }
    std::vector<int> seen;
    for (int i = 0; i < touches; ++i) {
        Touch touch = Input::getTouch(i);
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A tap that began and ended between two frames is pressed and released at once.
        bool pressed = touch.phase == TouchPhase::Began || (released && !m_pointers.contains(touch.fingerId));
        seen.push_back(touch.fingerId);
        processPointer({touch.fingerId, touch.position, pressed, released});
    }
    // A finger that vanished without ending is released where it was last seen.
    std::vector<PointerInput> lost;
    // Collected first and processed afterwards, because releasing a finger erases it from
    // m_pointers, which would break this loop. The mouse is left out: its entry stays through
    // frames with touches.
    for (const auto& [id, pointer] : m_pointers) {
        if (id != PointerEventData::kMouseId && std::find(seen.begin(), seen.end(), id) == seen.end()) {
            lost.push_back({id, pointer.position, false, true});
        }
    }
    for (const PointerInput& pointer : lost)
        processPointer(pointer);
}

void EventSystem::render() {
    refreshCanvases();
}

// The address stays good while other pointers come and go, as map nodes don't move, but a finger's
// entry is erased on its release.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::processPointer(const PointerInput& input) {
    // Asked before operator[] below creates the entry. A new pointer has no earlier position, so
    // its delta is zero rather than a jump from the origin.
    bool known = m_pointers.contains(input.pointerId);
    PointerEventData& data = m_pointers[input.pointerId];
    data.pointerId = input.pointerId;
    data.reset();
    data.delta = known ? input.position - data.position : Vector2(0.0f);
    data.position = input.position;
    data.pointerCurrentRaycast = raycast(input.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();

    if (input.pressed) press(data, over);
    if (input.released) {
        release(data, over);
        if (input.pointerId != PointerEventData::kMouseId) {
            enterAndExit(data, nullptr); // a lifted finger hovers nothing
            // Erased so that a later touch reusing the id starts afresh. data refers into the
            // entry, so nothing may use it after this.
            m_pointers.erase(input.pointerId);
            return;
        }
    }
    enterAndExit(data, over);
    drag(data);
}

void EventSystem::press(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    // A zero delta keeps drag() from starting in the frame of the press.
    data.delta = Vector2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    deselectIfSelectionChanged(over);
    enterAndExit(data, over);
    GameObject* pressed = executeHierarchy(over, data, &IPointerDownHandler::onPointerDown);
    // Without a down handler, the click handler takes the press.
    data.pointerPress = pressed ? pressed : handlerOf<IPointerClickHandler>(over);
    data.pointerDrag = handlerOf<IDragHandler>(over);
}

void EventSystem::release(PointerEventData& data, GameObject* over) {
    // Up goes to the pressed object wherever the pointer is now, click only if the click handler
    // found under the pointer is that same object. Pressed on button A and let go over button B, A
    // gets the up and neither gets a click.
    execute(data.pointerPress.get(), data, &IPointerUpHandler::onPointerUp);
    GameObject* clicked = handlerOf<IPointerClickHandler>(over);
    if (data.eligibleForClick && clicked && data.pointerPress == clicked) {
        execute(clicked, data, &IPointerClickHandler::onPointerClick);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    if (data.dragging) execute(data.pointerDrag.get(), data, &IEndDragHandler::onEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::drag(PointerEventData& data) {
    GameObject* target = data.pointerDrag.get();
    if (!target || data.delta == Vector2(0.0f)) return;
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        // Compares squared lengths, which spares a square root. With the default threshold of 10,
        // a move of (6, 7) gives 85 < 100 and waits, while (6, 8) gives 100 and begins the drag.
        if (data.useDragThreshold && glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
        execute(target, data, &IBeginDragHandler::onBeginDrag);
        data.dragging = true;
    }
    // Dragging something else than what was pressed ends the press, and its click.
    if (data.pointerPress != target) {
        // Takes effect once per drag: pointerPress is null afterwards, and execute() ignores a
        // null target.
        execute(data.pointerPress.get(), data, &IPointerUpHandler::onPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    // Read again rather than taken from target, as a handler called above may have cleared or
    // changed it.
    execute(data.pointerDrag.get(), data, &IDragHandler::onDrag);
}

// Sends exits and enters for the difference between two hover paths. Going from Panel/Row/Icon to
// Panel/Row/Label, Icon exits and Label enters while Panel and Row hear nothing. A null entered
// ends the hover.
void EventSystem::enterAndExit(PointerEventData& data, GameObject* entered) {
    GameObject* left = data.pointerEnter.get();
    // left can also be null because the hovered object is gone; its ancestors are still in hovered
    // and get their exit from there.
    if (!entered || !left) {
        // Nothing (left) to compare with: everything hovered exits.
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<GameObject>& object : hovered)
            execute(object.get(), data, &IPointerExitHandler::onPointerExit);
        left = nullptr;
        if (!entered) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (left == entered) return;
    GameObject* shared = commonRoot(left, entered);
    for (Transform* t = left ? &left->transform() : nullptr; t && &t->gameObject() != shared;
         t = t->parent()) {
        execute(&t->gameObject(), data, &IPointerExitHandler::onPointerExit);
        std::erase_if(data.hovered, [t](const Ref<GameObject>& o) { return !o || o == &t->gameObject(); });
    }
    // Changed after the exits and before the enters: an exit handler still sees the old object in
    // pointerEnter, an enter handler the new one.
    data.pointerEnter = entered;
    for (Transform* t = &entered->transform(); t && &t->gameObject() != shared; t = t->parent()) {
        execute(&t->gameObject(), data, &IPointerEnterHandler::onPointerEnter);
        data.hovered.emplace_back(&t->gameObject());
    }
}

// Selection ---------------------------------------------------------------------------------

void EventSystem::deselectIfSelectionChanged(GameObject* over) {
    // Looks up through the parents, so pressing a label inside the selected button keeps the
    // selection, while pressing empty space clears it.
    if (handlerOf<Selectable>(over) != m_selected.get()) setSelectedGameObject(nullptr);
}

void EventSystem::setSelectedGameObject(GameObject* selected) {
    // A selection change made while one is under way is dropped, not nested.
    if (m_selecting || m_selected == selected) return;
    m_selecting = true;
    if (GameObject* old = m_selected.get()) {
        for (Selectable* s : handlersOn<Selectable>(*old))
            s->onDeselect();
    }
    // Changed between the two loops, so onDeselect() still finds the old object as the current one
    // and onSelect() the new one.
    m_selected = selected;
    if (selected) {
        for (Selectable* s : handlersOn<Selectable>(*selected))
            s->onSelect();
    }
    m_selecting = false;
}

} // namespace engine

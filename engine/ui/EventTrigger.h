/*
 * Each handler method passes its event to run() with the matching type, and run() invokes the
 * callbacks of the entries in triggers that carry that type.
 */
#pragma once
// Pointer events routed to lists of calls, from data or from code. It takes every kind of
// pointer event, so the events it has no entry for stop here rather than going on to a
// parent.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

// One value for each handler interface EventTrigger implements; a new kind needs a base class and
// an override there too.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag
};

// Its object counts as a click and drag target even when triggers is empty, so a drag begun on it
// does not reach a draggable parent.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // The calls for one kind of event. Several entries may name the same kind; all of them run, in
    // list order.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<PointerEventData&> callback;
        static void reflect(Reflector<Entry>& r);
    };

    std::vector<Entry> triggers;

    void onPointerEnter(PointerEventData& eventData) override {
        run(EventTriggerType::PointerEnter, eventData);
    }
    void onPointerExit(PointerEventData& eventData) override {
        run(EventTriggerType::PointerExit, eventData);
    }
    void onPointerDown(PointerEventData& eventData) override {
        run(EventTriggerType::PointerDown, eventData);
    }
    void onPointerUp(PointerEventData& eventData) override { run(EventTriggerType::PointerUp, eventData); }
    void onPointerClick(PointerEventData& eventData) override {
        run(EventTriggerType::PointerClick, eventData);
    }
    void onBeginDrag(PointerEventData& eventData) override { run(EventTriggerType::BeginDrag, eventData); }
    void onDrag(PointerEventData& eventData) override { run(EventTriggerType::Drag, eventData); }
    void onEndDrag(PointerEventData& eventData) override { run(EventTriggerType::EndDrag, eventData); }

    static void reflect(Reflector<EventTrigger>& r);

private:
    // Works on copies of the callbacks, so an entry that one of them removes still runs for the
    // current event.
    void run(EventTriggerType type, PointerEventData& eventData);
};

} // namespace engine

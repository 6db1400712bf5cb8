#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Entry::reflect(Reflector<Entry>& r) {
    r.field("eventID", &Entry::eventID).field("callback", &Entry::callback);
}

void EventTrigger::reflect(Reflector<EventTrigger>& r) {
    r.field("triggers", &EventTrigger::triggers);
}

void EventTrigger::run(EventTriggerType type, PointerEventData& eventData) {
    // A call may add entries: run the ones there were when the event came.
    std::vector<UiEvent<PointerEventData&>> matching;
    for (const Entry& entry : triggers) {
        if (entry.eventID == type) matching.push_back(entry.callback);
    }
    for (auto& callback : matching)
        callback.invoke(eventData);
}

} // namespace engine

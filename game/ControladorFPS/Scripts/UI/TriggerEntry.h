#pragma once
// Adds a listener for one kind of pointer event to an event trigger, bound to owner so that it
// goes when owner does.
#include "engine/ui/EventTrigger.h"

#include <functional>
#include <utility>

inline void addTriggerEntry(engine::EventTrigger& trigger, engine::EventTriggerType type,
                            const engine::Object& owner,
                            std::function<void(engine::PointerEventData&)> listener) {
    engine::EventTrigger::Entry entry;
    entry.eventID = type;
    entry.callback.add(std::move(listener), &owner);
    trigger.triggers.push_back(std::move(entry));
}

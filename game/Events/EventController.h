#pragma once
// A persistent service shell with no behaviour of its own.
#include "Core/PersistentUniqueSingleton.h"

class EventController : public PersistentUniqueSingleton<EventController> {
public:
    void awake() override;
};

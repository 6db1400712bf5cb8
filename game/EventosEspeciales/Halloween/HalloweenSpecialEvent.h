#pragma once
// The Halloween event's marker: kept for the whole run once a scene holds it. Nothing reads it.
#include "Core/PersistentUniqueSingleton.h"

class HalloweenSpecialEvent : public PersistentUniqueSingleton<HalloweenSpecialEvent> {
public:
    void awake() override;
};

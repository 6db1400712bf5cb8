#pragma once
// The place where the dog is heard: its sound plays while the player is inside.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class ZonaPerro : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource; // on its object or the nearest parent, found at creation

    void awake() override;
    void onTriggerEnter(engine::Collider& otro) override;
    void onTriggerExit(engine::Collider& otro) override;

    static void reflect(engine::Reflector<ZonaPerro>& r);
};

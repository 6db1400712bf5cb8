#pragma once
// The steam in the crawl passage: a player who goes in crouching is electrocuted and screams.
// A player who walks in standing is not harmed.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class ZonaMortal : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& otro) override;

    // Destroys the scream's source once it has played.
    engine::Routine DestruirAudioSource(engine::Ref<engine::AudioSource> audioSource, float t);

    static void reflect(engine::Reflector<ZonaMortal>& r);
};

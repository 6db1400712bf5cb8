#pragma once
// The witch's laugh, which the clock asks for a second after it strikes.
#include "Core/UniqueSingleton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

class HalloweenRisaBruja : public UniqueSingleton<HalloweenRisaBruja> {
public:
    engine::Ref<engine::AudioSource> risaBruja; // editor data

    void awake() override;
    void Reproducir();

    static void reflect(engine::Reflector<HalloweenRisaBruja>& r);
};

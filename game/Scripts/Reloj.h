#pragma once
// The pendulum clock in the dining room: it strikes when the player passes, which the killer
// hears, and can strike again restaurar_en seconds later. A second after a strike the witch
// laughs, where the Halloween event is placed.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Reloj : public engine::Behaviour {
public:
    static constexpr float RISA_EN = 1.0f;

    engine::Ref<engine::AudioSource> audioSource; // its own, found at creation
    bool ya_sono = false;                         // struck and not yet re-armed
    float restaurar_en = 60.0f;

    void awake() override;
    void onTriggerEnter(engine::Collider& otro) override;

    void Restaurar();
    void ReproducirRisaBruja();

    static void reflect(engine::Reflector<Reloj>& r);
};

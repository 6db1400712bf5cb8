#pragma once
// The scene's camera scares: the spider's animation plays in front of the camera after a
// random wait of 60 to 120 s of game time, again and again for as long as the scene lives.
// The pause holds the wait.
#include "Core/UniqueSingleton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"

class HalloweenSustos : public UniqueSingleton<HalloweenSustos> {
public:
    static constexpr float ESPERA_MINIMA = 60.0f; // seconds, both ends drawn
    static constexpr float ESPERA_MAXIMA = 120.0f;

    engine::Ref<engine::Animator> camaraSustoArañaAnimator; // editor data: its state "Anim" is the scare
    int sustos_reproducidos = 0;                            // for the trace

    void awake() override;
    void start() override;

    // The scare, run by its own timer only; it arms the next one.
    void Activar_Araña_Camara_Susto();
    void Invocar_Susto();

    static void reflect(engine::Reflector<HalloweenSustos>& r);
};

#pragma once
// The player's eyelids, shown by the HUD's eyelid overlay. When the game scene starts the eyes
// open slowly while the touch controls stay hidden; the respawn and the game over close and
// open them once more with the short blink.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Jugador;

class Parpadeo : public engine::Behaviour {
public:
    // Found on the first frame.
    engine::Ref<Jugador> jugador;

    void start() override;

    // 1 starts the opening blink, 2 the short blink; any other value does nothing.
    void ActivarParpadeo(int parpadeo);

private:
    engine::Routine Parpadeo1();
    engine::Routine Parpadeo2();
};

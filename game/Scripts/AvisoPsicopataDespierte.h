#pragma once
// The warning shown when the killer is knocked out: how many seconds the knock-out lasts. It
// appears after 2 s, holds 4 s and fades out.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

#include <string>

class Psicopata;

class AvisoPsicopataDespierte : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;        // found at creation
    engine::Ref<engine::Text> texto;         // editor data: the HUD text
    engine::Ref<engine::AudioSource> fuente; // editor data: unused

    void awake() override;

    // Shows the warning. A second call while one shows fades the same text again; the first
    // fade to end hides it.
    void Activar();

    // The warning's text for a knock-out of segundos, in the game's language.
    static std::string mensaje(float segundos);

    static void reflect(engine::Reflector<AvisoPsicopataDespierte>& r);

private:
    engine::Routine desvanecer();
};

/*
 * Eases a group of sources between their starting volumes and muffled ones. start records the
 * volumes before launching ReguladorDeSonido, which tests the line to the listener once a frame
 * and moves each source toward its target. fuentes and volumenesIniciales are paired by index, so
 * they must keep the same length and order.
 */
#include "Scripts/AudioHD.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>

// At the first frame rather than at creation, so the listener may come anywhere in the scene.
void AudioHD::start() {
    if (auto* oyente = engine::findObjectOfType<engine::AudioListener>())
        audioListener = &oyente->transform();
    volumenesIniciales.clear();
    for (const auto& fuente : fuentes)
        volumenesIniciales.push_back(fuente ? fuente->volume : 0.0f);
    startRoutine(ReguladorDeSonido());
}

// Trigger volumes are not walls: they never muffle.
bool AudioHD::Linecast() const {
    std::uint32_t solidos = engine::LayerMask::getMask({"Estatico", "ElementoConColision", "PisoAgente"});
    return engine::Physics::linecast(transform().position(), audioListener->position(), solidos,
                                     engine::Physics::Triggers::Ignore);
}

engine::Routine AudioHD::ReguladorDeSonido() {
    auto falta = [](const auto& fuente) { return !fuente; };
    // Losing the listener or one source ends the routine and leaves the volumes where they are.
    while (audioListener && std::none_of(fuentes.begin(), fuentes.end(), falta)) {
        bool oculto = Linecast();
        // At 60 frames per second t is about 0.083, so a source at 1.0 heading for 0.2 drops to
        // about 0.933. The clamp stops a frame longer than 0.2 s from overshooting.
        float t = std::clamp(kRapidez * engine::Time::deltaTime(), 0.0f, 1.0f);
        for (std::size_t i = 0; i < fuentes.size(); ++i) {
            float objetivo = volumenesIniciales[i] * (oculto ? APAGADOR : 1.0f);
            fuentes[i]->volume += (objetivo - fuentes[i]->volume) * t;
        }
        co_await engine::nextFrame();
    }
}

void AudioHD::reflect(engine::Reflector<AudioHD>& r) {
    r.field("fuentes", &AudioHD::fuentes);
}

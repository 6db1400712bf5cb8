/*
 * Fades the scene's music one step per frame in a routine that ends when the volume reaches 0 or
 * the source is gone.
 */
#include "Scripts/Musica.h"

#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>

void Musica::awake() {
    musica = this;
}

engine::Routine Musica::Desvanecer() {
    while (fuente && fuente->volume > 0.0f) {
        // The clamp makes the last step land exactly on 0.
        fuente->volume = std::max(0.0f, fuente->volume - kVelocidadDesvanecer * engine::Time::deltaTime());
        co_await engine::nextFrame();
    }
}

void Musica::DesvanecerMusica() {
    startRoutine(Desvanecer());
}

void Musica::reflect(engine::Reflector<Musica>& r) {
    r.field("fuente", &Musica::fuente).method("DesvanecerMusica", &Musica::DesvanecerMusica);
}

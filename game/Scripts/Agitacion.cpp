/*
 * Silences the sound sources on its own object at creation and keeps them with a reference to the
 * scene's Psicopata; calmar lowers the flag from outside and accepts a null pointer.
 */
#include "Scripts/Agitacion.h"

#include "Scripts/Psicopata.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void Agitacion::awake() {
    for (engine::AudioSource* fuente : gameObject().getComponents<engine::AudioSource>())
        fuentes.emplace_back(fuente);
    psicopata = engine::findObjectOfType<Psicopata>();
    volumenesIniciales.assign(fuentes.size(), 0.0f);
    for (const engine::Ref<engine::AudioSource>& fuente : fuentes)
        fuente->stop();
}

void Agitacion::calmar(Agitacion* agitacion) {
    if (agitacion) agitacion->activada = false;
}

void Agitacion::reflect(engine::Reflector<Agitacion>&) {}

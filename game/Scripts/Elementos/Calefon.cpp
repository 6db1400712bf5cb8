/*
 * Moves the heater between off, steaming and broken by two flags, Activado and esta_roto. Activar
 * starts steam, sound and deadly zone together; Romper ends them in stages, with a fading sound
 * and a delayed call.
 */
#include "Scripts/Elementos/Calefon.h"

#include "Scripts/Elementos/Martillo.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"

void Calefon::awake() {
    ElementoConHerramienta::awake();
    clank_sonido = getComponent<engine::AudioSource>();
}

void Calefon::Activar() {
    if (vapor) vapor->play();
    if (vapor_sonido) vapor_sonido->play();
    if (zona_mortal) zona_mortal->setActive(true);
    // Cleared along with setting Activado, so that hecha() turns false and the hammer has
    // something to do.
    esta_roto = false;
    Activado = true;
}

void Calefon::Romper() {
    esta_roto = true;
    if (clank_sonido) clank_sonido->play();
    if (engine::AudioSource* fuente = vapor_sonido.get()) {
        // The callbacks run after this method has returned, so they hold a Ref and test it each
        // time in case the source is gone.
        engine::Ref<engine::AudioSource> sonido = fuente;
        engine::Tween::to<float>([sonido] { return sonido ? sonido->volume : 0.0f; },
                                 [sonido](float v) {
                                     if (sonido) sonido->volume = v;
                                 },
                                 0.0f, DESVANECER_VAPOR, fuente)
            .onComplete([sonido] {
                if (sonido) sonido->stop();
            });
    }
    // Steam and zone last 0.7 after the blow while the sound fades over 1.5, so it is heard 0.8
    // longer than they last. The method is looked up by this text, which must match the name
    // registered in reflect.
    invoke("DesactivarZonaMortal", RETRASO_ZONA_MORTAL);
}

void Calefon::DesactivarZonaMortal() {
    if (vapor) vapor->stop();
    if (zona_mortal) zona_mortal->setActive(false);
}

bool Calefon::herramienta_en_mano() const {
    return en_mano<Martillo>();
}

bool Calefon::hecha() const {
    // A heater never switched on counts as done, so the hammer gets no action on it.
    return !Activado || esta_roto;
}

void Calefon::reflect(engine::Reflector<Calefon>& r) {
    r.base<Elemento>()
        .field("vapor", &Calefon::vapor)
        .field("zona_mortal", &Calefon::zona_mortal)
        .field("vapor_sonido", &Calefon::vapor_sonido)
        .field("esta_roto", &Calefon::esta_roto)
        .field("Activado", &Calefon::Activado)
        .method("DesactivarZonaMortal", &Calefon::DesactivarZonaMortal);
}

/*
 * Finds the enemy and the camera once, then answers each entry of the player in a fixed order: the
 * noise first, the beep second.
 */
#include "Scripts/ZonaPeligrosa.h"

#include "Scripts/Elementos/CamaraDeVigilancia.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

void ZonaPeligrosa::start() {
    psicopata = engine::findObjectOfType<Psicopata>();
    camara = engine::findObjectOfType<CamaraDeVigilancia>();
}

void ZonaPeligrosa::onTriggerEnter(engine::Collider& otro) {
    if (!otro.compareTag("Jugador") || !camara || camara->rota) return;
    if (psicopata) psicopata->nuevo_ruido(otro.transform(), false);
    float ahora = engine::Time::time();
    // Measured from the last entry, silent or not: after entries at 10.0 and 10.3, one at 10.6 is
    // silent too, being 0.3 s after the second.
    if (ahora - ultimaReproduccion > PAUSA_BEEP)
        Sonidos::reproducir(&Sonidos::camara_beep_beep, camara->transform().position(), 0.15f);
    ultimaReproduccion = ahora;
}

void ZonaPeligrosa::reflect(engine::Reflector<ZonaPeligrosa>& r) {
    r.field("ultimaReproduccion", &ZonaPeligrosa::ultimaReproduccion);
}

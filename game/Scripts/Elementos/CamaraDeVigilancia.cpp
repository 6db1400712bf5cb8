/*
 * Swaps a whole camera model for a broken one and shuts off the watched zone with it. The three
 * child objects are taken by index in awake, start hides the broken one, and romper makes the
 * swap, plays the particles and has them stopped 0.8 s later.
 */
#include "Scripts/Elementos/CamaraDeVigilancia.h"

#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Sonidos.h"

#include "engine/scene/Fields.h"

void CamaraDeVigilancia::awake() {
    ElementoConHerramienta::awake();
    camara_sana = hijo(0);
    camara_rota = hijo(1);
    zona_peligrosa = hijo(2);
}

void CamaraDeVigilancia::start() {
    if (camara_rota) camara_rota->setActive(false);
}

void CamaraDeVigilancia::romper() {
    if (camara_sana) camara_sana->setActive(false);
    if (camara_rota) camara_rota->setActive(true);
    if (zona_peligrosa) zona_peligrosa->setActive(false);
    // From here hecha() is true, so the next update offers SinAccion even with the hammer in hand.
    rota = true;
    if (particulas) {
        particulas->gameObject().setActive(true);
        particulas->play();
    }
    // The string must match the name registered in reflect.
    invoke("desactivar_particulas", DURACION_PARTICULAS);
    Sonidos::reproducir(&Sonidos::destruir_camara, transform().position(), 0.6f);
}

void CamaraDeVigilancia::desactivar_particulas() {
    if (particulas) particulas->stop();
}

bool CamaraDeVigilancia::herramienta_en_mano() const {
    return en_mano<Martillo>();
}

bool CamaraDeVigilancia::hecha() const {
    return rota;
}

void CamaraDeVigilancia::reflect(engine::Reflector<CamaraDeVigilancia>& r) {
    r.base<Elemento>()
        .field("rota", &CamaraDeVigilancia::rota)
        .field("particulas", &CamaraDeVigilancia::particulas)
        .method("desactivar_particulas", &CamaraDeVigilancia::desactivar_particulas);
}

/*
 * Moves the player between the two ends of a passage. Each frame the distance to the player
 * decides whether the use is offered; using it picks the farther point as the destination, starts
 * the move, and plays the camera animation and the sound. A delayed call to desactivar then
 * switches the camera's animator off again.
 */
#include "Scripts/Elementos/Pasadiso.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void Pasadiso::awake() {
    Elemento::awake();
    // The animator comes from the assigned camara object, the audio source from the object
    // carrying the Camara marker; either may be missing, and its effect is then skipped.
    if (camara) animator_camara = camara->getComponent<engine::Animator>();
    jugador = engine::findObjectOfType<Jugador>();
    psicopata = engine::findObjectOfType<Psicopata>();
    if (Camara* marcador = engine::findObjectOfType<Camara>())
        audioSource = marcador->getComponent<engine::AudioSource>();
}

void Pasadiso::update() {
    Elemento::update();
    bool cerca = jugador && engine::math::distance(jugador->transform().position(), transform().position()) <=
                                DISTANCIA_ACCION;
    asignar_accion(cerca ? Accion::Agarrar : Accion::SinAccion, true);
}

void Pasadiso::accion_general() {
    if (!jugador || !punto_1 || !punto_2) return;
    engine::Vector3 aqui = jugador->transform().position();
    float d1 = engine::math::distance(aqui, punto_1->position());
    float d2 = engine::math::distance(aqui, punto_2->position());
    // Equal distances count as standing at punto_1.
    bool en_el_2 = d1 > d2;
    // The noise belongs to the entry end. With d1 = 1 and d2 = 4 the player is at punto_1: the
    // noise sounds there and the move goes to punto_2.
    if (psicopata && psicopata->persiguiendo) psicopata->nuevo_ruido(en_el_2 ? *punto_2 : *punto_1, true);
    jugador->lerp(en_el_2 ? punto_1 : punto_2, SUAVIDAD);
    if (animator_camara) {
        animator_camara->setEnabled(true);
        animator_camara->rebind();
        animator_camara->play("Pasar");
        // This text must match the method name registered in reflect.
        invoke("desactivar", DURACION_ANIMACION);
    }
    if (audioSource && Sonidos::sonidos) {
        audioSource->clip = Sonidos::sonidos->atravesar_agujero;
        audioSource->volume = 0.2f;
        audioSource->loop = false;
        audioSource->play();
    }
}

void Pasadiso::desactivar() {
    if (!animator_camara) return;
    animator_camara->rebind();
    animator_camara->setEnabled(false);
}

void Pasadiso::electrocutar() {
    if (jugador) jugador->electrocutar();
}

void Pasadiso::reflect(engine::Reflector<Pasadiso>& r) {
    r.base<Elemento>()
        .field("camara", &Pasadiso::camara)
        .field("punto_1", &Pasadiso::punto_1)
        .field("punto_2", &Pasadiso::punto_2)
        .field("con_electricidad", &Pasadiso::con_electricidad)
        .method("desactivar", &Pasadiso::desactivar)
        .method("electrocutar", &Pasadiso::electrocutar);
}

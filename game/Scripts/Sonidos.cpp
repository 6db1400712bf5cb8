/*
 * Plays the game's sounds from one registered component that holds the clips. A caller names a
 * clip or a clip list by member pointer and has it played at a point in the world or on a source
 * of its own. The component must have woken first: until then each request is silently dropped.
 */
#include "Scripts/Sonidos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

// The member pointer is resolved against the registered instance, so the caller needs no reference
// to the component that holds the clip.
void Sonidos::reproducir(Clip Sonidos::*slot, const engine::Vector3& punto, float volumen) {
    if (sonidos) engine::AudioSource::playClipAtPoint(sonidos.get()->*slot, punto, volumen);
}

void Sonidos::reproducir(Clips Sonidos::*slot, const engine::Vector3& punto, float volumen) {
    if (!sonidos) return;
    const Clips& lista = sonidos.get()->*slot;
    // An empty list has no valid index to draw, so it plays nothing.
    if (lista.empty()) return;
    // Draws one clip at random. The index must stay below the size: a list of three gives 0, 1 or
    // 2.
    engine::AudioSource::playClipAtPoint(lista[engine::Random::range(0, int(lista.size()))], punto, volumen);
}

// Takes over the caller's source: its clip, loop flag and volume are overwritten and stay so after
// the sound ends. A source that was looping something else has to be set up again by its owner.
void Sonidos::reproducir(Clip Sonidos::*slot, engine::AudioSource* fuente, float volumen) {
    if (!fuente || !sonidos) return;
    fuente->clip = sonidos.get()->*slot;
    fuente->loop = false;
    fuente->volume = volumen;
    fuente->play();
}

void Sonidos::awake() {
    // Assigned without a check, so when several of these components wake, the last one supplies
    // the clips.
    sonidos = this;
}

void Sonidos::reflect(engine::Reflector<Sonidos>& r) {
    using S = Sonidos;
    // Each string is the key its slot is registered under, so it has to match the scene data
    // letter for letter, including the ñ in abrir_puerta_pequeña and the spelling of
    // jugador_intent_abrir_puerta_bloqueada.
    r.field("agarrar_objeto", &S::agarrar_objeto)
        .field("abrir_puerta", &S::abrir_puerta)
        .field("cerrar_puerta", &S::cerrar_puerta)
        .field("caida_objeto", &S::caida_objeto)
        .field("caida_botella", &S::caida_botella)
        .field("suelo_derrumbe", &S::suelo_derrumbe)
        .field("abrir_cajon", &S::abrir_cajon)
        .field("abrir_puerta_pequeña", &S::abrir_puerta_pequeña)
        .field("escopeta_disparo", &S::escopeta_disparo)
        .field("escopeta_recarga", &S::escopeta_recarga)
        .field("baul_abrir", &S::baul_abrir)
        .field("caja_rompiendose", &S::caja_rompiendose)
        .field("madera_rompiendose", &S::madera_rompiendose)
        .field("cortar", &S::cortar)
        .field("soplete", &S::soplete)
        .field("abrir_puerta_de_metal", &S::abrir_puerta_de_metal)
        .field("desbloquear_candado", &S::desbloquear_candado)
        .field("romper_vidrio", &S::romper_vidrio)
        .field("lanzar_dardo", &S::lanzar_dardo)
        .field("arrastrando_cuerpo", &S::arrastrando_cuerpo)
        .field("atravesar_agujero", &S::atravesar_agujero)
        .field("camara_beep_beep", &S::camara_beep_beep)
        .field("destruir_camara", &S::destruir_camara)
        .field("romper_pintura", &S::romper_pintura)
        .field("arrastrar_mueble", &S::arrastrar_mueble)
        .field("cambio_de_hora", &S::cambio_de_hora)
        .field("psicopata_grito", &S::psicopata_grito)
        .field("suspenso_3", &S::suspenso_3)
        .field("abrir_puerta_2", &S::abrir_puerta_2)
        .field("piso_cruje", &S::piso_cruje)
        .field("quitando_clavo", &S::quitando_clavo)
        .field("seleccionar", &S::seleccionar)
        .field("seleccionar_2", &S::seleccionar_2)
        .field("bloqueando_puerta", &S::bloqueando_puerta)
        .field("desbloqueando_puerta", &S::desbloqueando_puerta)
        .field("jugador_intent_abrir_puerta_bloqueada", &S::jugador_intent_abrir_puerta_bloqueada)
        .field("reloj_pendulo_campana", &S::reloj_pendulo_campana)
        .field("sirena_policia", &S::sirena_policia)
        .field("grito_jugador", &S::grito_jugador)
        .field("psico_abrir_primer_intento", &S::psico_abrir_primer_intento)
        .field("psico_intentando_abrir_puerta", &S::psico_intentando_abrir_puerta)
        .field("psico_golpeando_puerta", &S::psico_golpeando_puerta)
        .field("psico_patea_puerta", &S::psico_patea_puerta);
}

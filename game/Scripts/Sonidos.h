#pragma once
// The sound bank of a scene: one named slot per sound of the game, filled in the data. The
// playing code decides how a slot sounds; an empty slot plays nothing. The newest bank wins.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
}

class Sonidos : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    // The player picks one of a list at random.
    using Clips = std::vector<Clip>;

    static inline engine::Ref<Sonidos> sonidos;

    Clip agarrar_objeto;
    Clips abrir_puerta;
    Clip cerrar_puerta;
    Clips caida_objeto;
    Clip caida_botella;
    Clip suelo_derrumbe;
    Clip abrir_cajon;
    Clips abrir_puerta_pequeña;
    Clip escopeta_disparo;
    Clip escopeta_recarga;
    Clip baul_abrir;
    Clip caja_rompiendose;
    Clip madera_rompiendose;
    Clip cortar;
    Clip soplete;
    Clip abrir_puerta_de_metal;
    Clip desbloquear_candado;
    Clip romper_vidrio;
    Clip lanzar_dardo;
    Clip arrastrando_cuerpo;
    Clip atravesar_agujero;
    Clip camara_beep_beep;
    Clip destruir_camara;
    Clip romper_pintura;
    Clip arrastrar_mueble;
    Clip cambio_de_hora;
    Clip psicopata_grito;
    Clip suspenso_3;
    Clip abrir_puerta_2;
    Clips piso_cruje;
    Clip quitando_clavo;
    Clip seleccionar;
    Clip seleccionar_2;
    Clip bloqueando_puerta;
    Clip desbloqueando_puerta;
    Clip jugador_intent_abrir_puerta_bloqueada;
    Clip reloj_pendulo_campana;
    Clip sirena_policia;
    Clip grito_jugador;
    Clip psico_abrir_primer_intento;
    Clip psico_intentando_abrir_puerta;
    Clip psico_golpeando_puerta;
    Clip psico_patea_puerta;

    // Plays the bank's clip in that slot once at a point of the world; nothing without a bank
    // or with an empty slot. The list form picks one clip of the list at random.
    static void reproducir(Clip Sonidos::*slot, const engine::Vector3& punto, float volumen);
    static void reproducir(Clips Sonidos::*slot, const engine::Vector3& punto, float volumen);
    // Plays the bank's clip in that slot once, looping off, on that source; nothing without a
    // source or a bank.
    static void reproducir(Clip Sonidos::*slot, engine::AudioSource* fuente, float volumen);

    void awake() override;

    static void reflect(engine::Reflector<Sonidos>& r);
};

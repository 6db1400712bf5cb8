#pragma once
// The main menu's controller: frame rate and screen sleep, the menu's panels with their
// click sounds, and the start of a match, which stores the match options and, 1 s after
// the loading panel shows, loads the yard intro or, with the intro skipped, the house.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

class EstadoMenu : public engine::Behaviour {
public:
    // Set in the scene data.
    engine::Ref<engine::Dropdown> dificultadCheck; // selected index: an EstadoJuego::Dificultad
    engine::Ref<engine::Toggle> bloqueosAdicionalesCheck;
    engine::Ref<engine::Toggle> skipIntro;
    engine::Ref<engine::GameObject> pantallaDeCarga; // with an animator that has the state "Cargar"
    engine::Ref<engine::GameObject> anunciosActivadosCheck;
    engine::Ref<engine::GameObject> cargando; // no step uses it
    engine::Ref<engine::GameObject> carpeta;
    engine::Ref<engine::GameObject> opciones;
    engine::Ref<engine::GameObject> opcionesDePrivacidad;
    engine::Ref<engine::GameObject> codigoCartel;
    engine::Ref<engine::GameObject> extrasBotonMenu;

    static inline engine::Ref<EstadoMenu> Instance;
    static inline bool CarpetaAbierta = false;

    void awake() override;
    void start() override;
    // Escape closes every panel, once the frame's updates have run.
    void lateUpdate() override;

    // Only the first call of a menu visit starts the match; later presses do nothing.
    void Jugar();
    int Dificultad() const;
    bool PisosCrujen() const;
    bool ModoFantasma() const;
    void CargarEscenaPatio();
    void CargarEscenaJuego();
    int BloqueosPorDificultad() const;
    // The locks of the selected difficulty; -1 outside 0-4.
    int CalcularBloqueos() const;
    // Sound 1 plays Sonidos::seleccionar; any other value Sonidos::seleccionar_2.
    void reproducir_sonido_seleccionar(int sonido, float volumen);
    void ActivarCarpeta(float retraso);
    void Carpeta();
    void DesactivarCarpeta();
    void ActivarOpciones(float retraso);
    void Opciones();
    void DesactivarOpciones();
    void ActivarCodigoCartel();
    void DesactivarCodigoCartel();
    void selector_de_dificultad_desplegado();
    void selector_de_dificultad_seleccionado();
    void reproducir_sonido_seleccionar_exit();
    void reproducir_sonido_seleccionar_select();

    static void reflect(engine::Reflector<EstadoMenu>& r);

private:
    void RegistrarBanner();

    engine::Ref<engine::AudioSource> fuente;
    bool partidaIniciada = false;
};

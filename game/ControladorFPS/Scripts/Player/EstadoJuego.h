#pragma once
// The game state that lives for the whole run: the options of the current match, the
// counted pause, the seven stored settings with their change events, and the event of the
// player trying a locked door.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>

class EstadoJuego : public engine::Behaviour {
public:
    enum class Dificultad : std::int32_t { Extrema = 0, Dificil = 1, Normal = 2, Facil = 3, Fantasma = 4 };

    Dificultad dificultad = Dificultad::Dificil;
    bool bloqueosAdicionales = false;
    bool pisosCrujen = false;
    bool modoFantasma = false;
    std::optional<std::string> codigoEnEscena; // none until the options are first stored
    bool escenaCargadaDesdeElMenu = false;

    static inline engine::Ref<EstadoJuego> estadoJuego;
    // The kept game state, or, while the first scene is still being created, the one loaded in
    // it: a hook created before it may subscribe at once. Null when there is none.
    static EstadoJuego* enLaEscena();

    engine::Event<float> OnSettingsChange_Sensitivity;
    engine::Event<float> OnSettingsChange_GUIAlpha;
    engine::Event<bool> OnSettingsChange_ShowClues;
    engine::Event<bool> OnSettingsChange_FloatingJoystick;
    engine::Event<bool> OnSettingsChange_BloodEnabled;
    engine::Event<bool> OnSettingsChange_HighlightsObjects;
    engine::Event<bool> OnSettingsChange_VHSeffect;
    engine::Event<bool> OnPauseStateChange;

    // The game is paused while this is above 0; readers may look at it directly.
    int m_PauseSubscribers = 0;

    engine::Event<> JugadorIntentoAbrirPuertaBloqueada;

    void awake() override;

    void EstablecerOpciones(Dificultad dif, bool bloqueosAdicionales, bool pisosCrujen, bool modoFantasma,
                            std::string codigoEnEscena);

    // Callers keep these in pairs; a resume with nothing paused does nothing, so the
    // counter never goes below 0.
    void Pause();
    void TryUnPause();
    bool Paused() const { return m_PauseSubscribers > 0; }

    // Each setting lives only in the preference store: reads go there, and a write stores
    // the value and then raises its event, even when the value is unchanged.
    float Settings_Sensitivity() const;
    void Settings_Sensitivity(float value);
    bool Settings_Sensitivity_Exists() const;
    float Settings_GUIAlpha() const;
    void Settings_GUIAlpha(float value);
    bool Settings_FloatingJoystick() const;
    void Settings_FloatingJoystick(bool value);
    bool Settings_ShowClues() const;
    void Settings_ShowClues(bool value);
    bool Settings_HighlightsObjects() const;
    void Settings_HighlightsObjects(bool value);
    bool Settings_VHSeffect() const;
    void Settings_VHSeffect(bool value);
    bool Settings_BloodEnabled() const;
    void Settings_BloodEnabled(bool value);

    // Runs on every scene unload: the listeners of the next scene subscribe anew.
    void Initialize();
};

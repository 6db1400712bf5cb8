/*
 * Counts pauses and carries the settings between the preference store and their listeners. A
 * setter writes the store first and raises its event second, so a listener that reads the setting
 * back gets the new value. Nested pauses share one stop of time: the first stops it, the last
 * resume restarts it. A scene unload empties six of the seven settings events, so their listeners
 * have to subscribe again afterwards.
 */
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "Core/PersistentUniqueSingleton.h"
#include "Utilities/PlayerPrefsEx.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {
// Players' values are stored under these exact names: after a rename the getter would find nothing
// and answer with its default.
constexpr const char* kSensitivity = "Sensitivity";
constexpr const char* kGUIAlpha = "gui_alpha";
constexpr const char* kFloatingJoystick = "FloatingJoystick";
constexpr const char* kShowClues = "show_clues";
constexpr const char* kHighlightsObjects = "HighlightsObjects";
constexpr const char* kVHSeffect = "VHSeffect";
constexpr const char* kBloodEnabled = "BloodEnabled";

// The type of the value picks the overload, and the event must carry the same type. Floats go
// straight to the store, bools through PlayerPrefsEx, as in the getters.
void store(const char* key, float value, engine::Event<float>& changed) {
    engine::PlayerPrefs::setFloat(key, value);
    changed.raise(value);
}

void store(const char* key, bool value, engine::Event<bool>& changed) {
    PlayerPrefsEx::SetBool(key, value);
    changed.raise(value);
}
} // namespace

void EstadoJuego::awake() {
    keepFirstInstance(estadoJuego, this);
    // Bound to this component, so a destroyed copy's subscription goes with it.
    engine::SceneManager::sceneUnloaded().add([this](const engine::Scene&) { Initialize(); }, this);
}

EstadoJuego* EstadoJuego::enLaEscena() {
    return estadoJuego ? estadoJuego.get() : engine::findObjectOfType<EstadoJuego>(true);
}

void EstadoJuego::EstablecerOpciones(Dificultad dif, bool bloqueos, bool pisos, bool fantasma,
                                     std::string codigo) {
    dificultad = dif;
    bloqueosAdicionales = bloqueos;
    pisosCrujen = pisos;
    modoFantasma = fantasma;
    codigoEnEscena = std::move(codigo);
}

void EstadoJuego::Pause() {
    // Two overlapping pauses: the first takes the count from 0 to 1 and stops time, the second
    // makes it 2 and returns here. One resume leaves 1 and time stays stopped; the next reaches 0
    // and restarts it.
    if (m_PauseSubscribers++ != 0) return;
    engine::Time::setTimeScale(0.0f);
    OnPauseStateChange.raise(true);
}

void EstadoJuego::TryUnPause() {
    // An unmatched resume is ignored: below 0 the next pause would not stop time.
    if (m_PauseSubscribers == 0) return;
    if (--m_PauseSubscribers != 0) return;
    // Resuming sets the scale to 1, not to what it was before the pause. The count is already 0,
    // so a listener that asks Paused() gets false.
    engine::Time::setTimeScale(1.0f);
    OnPauseStateChange.raise(false);
}

float EstadoJuego::Settings_Sensitivity() const {
    // The default is returned but not written, so Settings_Sensitivity_Exists stays false until a
    // value is set.
    return engine::PlayerPrefs::getFloat(kSensitivity, 2.0f);
}
void EstadoJuego::Settings_Sensitivity(float value) {
    store(kSensitivity, value, OnSettingsChange_Sensitivity);
}
bool EstadoJuego::Settings_Sensitivity_Exists() const {
    return engine::PlayerPrefs::hasKey(kSensitivity);
}

float EstadoJuego::Settings_GUIAlpha() const {
    return engine::PlayerPrefs::getFloat(kGUIAlpha, 0.35f);
}
void EstadoJuego::Settings_GUIAlpha(float value) {
    store(kGUIAlpha, value, OnSettingsChange_GUIAlpha);
}

bool EstadoJuego::Settings_FloatingJoystick() const {
    return PlayerPrefsEx::GetBool(kFloatingJoystick, true);
}
void EstadoJuego::Settings_FloatingJoystick(bool value) {
    store(kFloatingJoystick, value, OnSettingsChange_FloatingJoystick);
}

bool EstadoJuego::Settings_ShowClues() const {
    return PlayerPrefsEx::GetBool(kShowClues, false);
}
void EstadoJuego::Settings_ShowClues(bool value) {
    store(kShowClues, value, OnSettingsChange_ShowClues);
}

bool EstadoJuego::Settings_HighlightsObjects() const {
    return PlayerPrefsEx::GetBool(kHighlightsObjects, true);
}
void EstadoJuego::Settings_HighlightsObjects(bool value) {
    store(kHighlightsObjects, value, OnSettingsChange_HighlightsObjects);
}

bool EstadoJuego::Settings_VHSeffect() const {
    return PlayerPrefsEx::GetBool(kVHSeffect, true);
}
void EstadoJuego::Settings_VHSeffect(bool value) {
    store(kVHSeffect, value, OnSettingsChange_VHSeffect);
}

bool EstadoJuego::Settings_BloodEnabled() const {
    return PlayerPrefsEx::GetBool(kBloodEnabled, false);
}
void EstadoJuego::Settings_BloodEnabled(bool value) {
    store(kBloodEnabled, value, OnSettingsChange_BloodEnabled);
}

void EstadoJuego::Initialize() {
    // The VHS effect's listeners remove themselves; the pause and locked-door events keep theirs.
    OnSettingsChange_Sensitivity.clear();
    OnSettingsChange_GUIAlpha.clear();
    OnSettingsChange_ShowClues.clear();
    OnSettingsChange_FloatingJoystick.clear();
    OnSettingsChange_BloodEnabled.clear();
    OnSettingsChange_HighlightsObjects.clear();
}

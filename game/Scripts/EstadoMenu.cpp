/*
 * Turns the choices made in the menu into a started match. awake publishes the instance and finds
 * the audio source before start checks it; after that the handlers registered in reflect open and
 * close the panels, and lateUpdate watches Escape. Jugar gathers the difficulty, the toggles and
 * the entered code into EstadoJuego, then leaves the scene change to a delayed call. The click
 * sounds share one audio source, and the folder's handlers also keep CarpetaAbierta in step with
 * its panel.
 */
#include "Scripts/EstadoMenu.h"

#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "EasterEggs/AdministradorCodigo.h"
#include "Scripts/BloqueosPorDificultad.h"
#include "Scripts/Sonidos.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"

#include <string>

namespace {

// Missing references are skipped, so a menu scene built without some panel or button still runs.
void setActive(const engine::Ref<engine::GameObject>& objeto, bool estado) {
    if (objeto) objeto->setActive(estado);
}

// Without the ads manager no ads are on.
bool anunciosDesactivados() {
    AdsManager* ads = AdsManager::Instance();
    return !ads || ads->AdsDisabled();
}

// The manager keeps it for every later menu visit, so it holds nothing of a menu.
void mostrarBannerDelMenu() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(AdsKeys::kBannerMenuBottomRight);
}

// The menu scene holds the code entry; a menu built without it hands over no code.
std::string codigoAceptado() {
    AdministradorCodigo* entrada = AdministradorCodigo::administradorCodigo.get();
    return entrada ? entrada->codigo : "";
}

} // namespace

void EstadoMenu::awake() {
    Instance = this;
    fuente = getComponent<engine::AudioSource>();
    RegistrarBanner();
}

void EstadoMenu::RegistrarBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->RegisterOnInitialized(&mostrarBannerDelMenu);
}

void EstadoMenu::start() {
    campos_presentes(*this, {{"dificultadCheck", bool(dificultadCheck)},
                             {"bloqueosAdicionalesCheck", bool(bloqueosAdicionalesCheck)},
                             {"skipIntro", bool(skipIntro)},
                             {"pantallaDeCarga", bool(pantallaDeCarga)},
                             {"anunciosActivadosCheck", bool(anunciosActivadosCheck)},
                             {"carpeta", bool(carpeta)},
                             {"opciones", bool(opciones)},
                             {"opcionesDePrivacidad", bool(opcionesDePrivacidad)},
                             {"codigoCartel", bool(codigoCartel)},
                             {"extrasBotonMenu", bool(extrasBotonMenu)},
                             {"un AudioSource", bool(fuente)}});
    // Both stay so after the menu, for the whole run.
    engine::Application::setTargetFrameRate(200);
    engine::Application::setSleepTimeout(-1);
    // With no ads on, the ads toggle and the extras button are hidden; on an iPhone they are
    // hidden whatever the ads manager says.
    if (anunciosDesactivados() || engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        setActive(anunciosActivadosCheck, false);
        setActive(extrasBotonMenu, false);
    }
}

void EstadoMenu::lateUpdate() {
    // The click sounds on a press even with no panel open, because the panels' state is not
    // tested. CarpetaAbierta has to be cleared here as well, since this path does not go through
    // DesactivarCarpeta.
    if (!engine::Input::getKeyDown("escape")) return;
    setActive(carpeta, false);
    CarpetaAbierta = false;
    setActive(opciones, false);
    setActive(opcionesDePrivacidad, false);
    setActive(codigoCartel, false);
    reproducir_sonido_seleccionar(2, 0.5f);
}

void EstadoMenu::Jugar() {
    // Nothing cancels a started match: a second press would store, arm and load again.
    if (partidaIniciada) return;
    // The flag belongs to this instance, so a menu loaded again begins with false and can start
    // another match.
    partidaIniciada = true;
    // The options are handed over before any load is requested, since the dropdown and the toggles
    // belong to the menu. Without an EstadoJuego nothing is stored, but the load goes on.
    if (EstadoJuego* estado = EstadoJuego::estadoJuego.get()) {
        estado->escenaCargadaDesdeElMenu = true;
        // The outer Dificultad is the enum, the inner one this class's method, which gives the
        // dropdown's index.
        estado->EstablecerOpciones(EstadoJuego::Dificultad(Dificultad()),
                                   bloqueosAdicionalesCheck && bloqueosAdicionalesCheck->isOn(),
                                   PisosCrujen(), ModoFantasma(), codigoAceptado());
    }
    setActive(pantallaDeCarga, true);
    if (pantallaDeCarga) {
        if (auto* animacion = pantallaDeCarga->getComponent<engine::Animator>())
            animacion->play("Cargar", -1, 0.0f);
    }
    // A missing toggle counts as off and leads to the yard. Both names are also registered in
    // reflect, so renaming a method means changing the string here too.
    invoke(skipIntro && skipIntro->isOn() ? "CargarEscenaJuego" : "CargarEscenaPatio", 1.0f);
}

// -1 stands for a missing dropdown. CalcularBloqueos then gives -1 as well, while PisosCrujen
// gives true because it rules out Facil alone.
int EstadoMenu::Dificultad() const {
    return dificultadCheck ? dificultadCheck->value() : -1;
}

bool EstadoMenu::PisosCrujen() const {
    return Dificultad() != int(EstadoJuego::Dificultad::Facil);
}

bool EstadoMenu::ModoFantasma() const {
    return Dificultad() == int(EstadoJuego::Dificultad::Fantasma);
}

void EstadoMenu::CargarEscenaPatio() {
    engine::SceneManager::loadSceneAsync("EscenaPatio");
}

void EstadoMenu::CargarEscenaJuego() {
    engine::SceneManager::loadSceneAsync("EscenaJuego");
}

int EstadoMenu::BloqueosPorDificultad() const {
    return CalcularBloqueos();
}

int EstadoMenu::CalcularBloqueos() const {
    return bloqueos_por_dificultad(Dificultad());
}

void EstadoMenu::reproducir_sonido_seleccionar(int sonido, float volumen) {
    // Silent without a source or the shared sounds. A new click replaces the clip and volume of
    // the last one.
    if (!fuente || !Sonidos::sonidos) return;
    fuente->clip = sonido == 1 ? Sonidos::sonidos->seleccionar : Sonidos::sonidos->seleccionar_2;
    fuente->volume = volumen;
    fuente->play();
}

// CarpetaAbierta turns true when the panel shows, after the delay, not at the press.
void EstadoMenu::ActivarCarpeta(float retraso) {
    invoke("Carpeta", retraso);
}

void EstadoMenu::Carpeta() {
    setActive(carpeta, true);
    CarpetaAbierta = true;
}

void EstadoMenu::DesactivarCarpeta() {
    setActive(carpeta, false);
    reproducir_sonido_seleccionar(2, 0.5f);
    CarpetaAbierta = false;
}

void EstadoMenu::ActivarOpciones(float retraso) {
    invoke("Opciones", retraso);
}

void EstadoMenu::Opciones() {
    setActive(opciones, true);
}

// Unlike the folder, this panel has no open flag to clear.
void EstadoMenu::DesactivarOpciones() {
    setActive(opciones, false);
    reproducir_sonido_seleccionar(2, 0.5f);
}

void EstadoMenu::ActivarCodigoCartel() {
    setActive(codigoCartel, true);
    reproducir_sonido_seleccionar(1, 0.5f);
}

void EstadoMenu::DesactivarCodigoCartel() {
    setActive(codigoCartel, false);
    reproducir_sonido_seleccionar(2, 0.5f);
}

// The dropdown's two clicks are quieter, 0.25 on opening and 0.2 on choosing, against 0.5 for the
// panels.
void EstadoMenu::selector_de_dificultad_desplegado() {
    reproducir_sonido_seleccionar(1, 0.25f);
}

void EstadoMenu::selector_de_dificultad_seleccionado() {
    reproducir_sonido_seleccionar(2, 0.2f);
}

void EstadoMenu::reproducir_sonido_seleccionar_exit() {
    reproducir_sonido_seleccionar(1, 0.5f);
}

// 0 has no case of its own: it is not 1, so the choice falls to seleccionar_2, the same clip as
// for 2.
void EstadoMenu::reproducir_sonido_seleccionar_select() {
    reproducir_sonido_seleccionar(0, 0.5f);
}

void EstadoMenu::reflect(engine::Reflector<EstadoMenu>& r) {
    using M = EstadoMenu;
    r.field("dificultadCheck", &M::dificultadCheck)
        .field("bloqueosAdicionalesCheck", &M::bloqueosAdicionalesCheck)
        .field("skipIntro", &M::skipIntro)
        .field("pantallaDeCarga", &M::pantallaDeCarga)
        .field("anunciosActivadosCheck", &M::anunciosActivadosCheck)
        .field("cargando", &M::cargando)
        .field("carpeta", &M::carpeta)
        .field("opciones", &M::opciones)
        .field("opcionesDePrivacidad", &M::opcionesDePrivacidad)
        .field("codigoCartel", &M::codigoCartel)
        .field("extrasBotonMenu", &M::extrasBotonMenu)
        .method("Jugar", &M::Jugar)
        .method("CargarEscenaPatio", &M::CargarEscenaPatio)
        .method("CargarEscenaJuego", &M::CargarEscenaJuego)
        .method("Carpeta", &M::Carpeta)
        .method("DesactivarCarpeta", &M::DesactivarCarpeta)
        .method("Opciones", &M::Opciones)
        .method("DesactivarOpciones", &M::DesactivarOpciones)
        .method("ActivarCodigoCartel", &M::ActivarCodigoCartel)
        .method("DesactivarCodigoCartel", &M::DesactivarCodigoCartel)
        .method("selector_de_dificultad_desplegado", &M::selector_de_dificultad_desplegado)
        .method("selector_de_dificultad_seleccionado", &M::selector_de_dificultad_seleccionado)
        .method("reproducir_sonido_seleccionar_exit", &M::reproducir_sonido_seleccionar_exit)
        .method("reproducir_sonido_seleccionar_select", &M::reproducir_sonido_seleccionar_select)
        .method("ActivarCarpeta", &M::ActivarCarpeta)
        .method("ActivarOpciones", &M::ActivarOpciones);
}

#include "GameTrace.h"

#include "Ads/AdsManager.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "EasterEggs/AdministradorCodigo.h"
#include "EasterEggs/CodigoEnEscena.h"
#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "EventosEspeciales/Halloween/HalloweenSustos.h"
#include "Scripts/Agitacion.h"
#include "Scripts/Armas/Arma.h"
#include "Scripts/BlackDistanceFog.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Jugador.h"
#include "Scripts/Musica.h"
#include "Scripts/Optimizador.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI/TruquesPanel.h"
#include "Services/AnalyticsLogger.h"
#include "Services/ConnectivityManager.h"
#include "VHS Effect/VHS_Effect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <cmath>

namespace game {

namespace {

// Millimetres and milliseconds are enough for a reader, and keep the lines short.
double rounded(double value) {
    // For example, 1.23456 becomes 1235 after scaling and rounding, then 1.235.
    return std::round(value * 1000.0) / 1000.0;
}

nlohmann::json point(const engine::Vector3& at) {
    return {rounded(at.x), rounded(at.y), rounded(at.z)};
}

nlohmann::json position(const engine::Transform& transform) {
    return point(transform.position());
}

nlohmann::json jugador(engine::Runtime& runtime) {
    std::vector<engine::GameObject*> players = runtime.findGameObjectsWithTag("Jugador");
    if (players.empty()) return nullptr;
    engine::Transform& transform = players.front()->transform();
    auto* controller = players.front()->getComponent<FP_Controller>();
    auto* vida = players.front()->getComponent<Jugador>();
    return {{"position", position(transform)},
            {"yaw", rounded(transform.eulerAngles().y)},
            {"crouched", controller && controller->isCrouching},
            {"dead", vida && vida->muerto},
            {"waking", vida && vida->despertando},
            {"turning", FP_FastTurn::turn}};
}

// The box around the killer's body as its bones hold it: [min, max].
nlohmann::json cuerpo(const Psicopata& enemigo) {
    const engine::Renderer* malla = enemigo.mesh_psicopata.get();
    if (!malla) return nullptr;
    const engine::Bounds bounds = malla->bounds();
    return {point(bounds.min()), point(bounds.max())};
}

nlohmann::json psicopata(engine::Runtime& runtime) {
    Psicopata* enemigo = runtime.findObjectOfType<Psicopata>();
    if (!enemigo) return nullptr;
    return {{"position", position(enemigo->transform())},
            {"state", Psicopata::nombre(enemigo->estado())},
            {"agitado", enemigo->agitacion && enemigo->agitacion->activada},
            {"cuerpo", cuerpo(*enemigo)}};
}

nlohmann::json hora() {
    if (!EstadoEscena::estadoEscena) return nullptr;
    return EstadoEscena::estadoEscena->hora;
}

nlohmann::json bloqueos() {
    if (!PuertaFinal::puertaFinal) return nullptr;
    const PuertaFinal& puerta = *PuertaFinal::puertaFinal;
    return {{"desbloqueadas", puerta.trabas_desbloqueadas}, {"cuota", puerta.trabas_a_desbloquear()}};
}

// The music's volume, or null without music.
nlohmann::json musica() {
    if (!Musica::musica || !Musica::musica->fuente) return nullptr;
    return rounded(Musica::musica->fuente->volume);
}

// The load of the weapon in hand: 1 while loaded, 0 when empty, null without a weapon.
nlohmann::json municion(const Arma* arma) {
    if (!arma) return nullptr;
    return arma->cargada ? 1 : 0;
}

// Each hand slot's object name (and the weapon's load), or null.
nlohmann::json cartera() {
    if (!Cartera::cartera) return nullptr;
    auto nombre = [](const auto& slot) -> nlohmann::json {
        if (!slot) return nullptr;
        return slot->gameObject().name();
    };
    const Cartera& manos = *Cartera::cartera;
    return {{"objeto", nombre(manos.objeto_en_mano)},
            {"arma", nombre(manos.arma_en_mano)},
            {"hueso", nombre(manos.hueso_en_mano)},
            {"municion", municion(manos.arma_en_mano.get())}};
}

// The ads on the screen and shown so far; null without the ads manager.
nlohmann::json anuncios() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return nullptr;
    return {{"mostrando", ads->Mostrando() ? nlohmann::json(*ads->Mostrando()) : nlohmann::json(nullptr)},
            {"intersticiales", ads->IntersticialesMostrados()},
            {"recompensas", ads->RecompensasOtorgadas()},
            {"banner", ads->BannerVisible()}};
}

// Items brought back from below the house, held ones included.
int devoluciones(engine::Runtime& runtime) {
    int total = 0;
    for (const Objeto* objeto : runtime.findObjectsOfType<Objeto>(true))
        total += objeto->devoluciones();
    return total;
}

// The pause counter and the time scale it leaves.
nlohmann::json pausa(engine::Runtime& runtime) {
    if (!EstadoJuego::estadoJuego) return nullptr;
    return {{"contador", EstadoJuego::estadoJuego->m_PauseSubscribers},
            {"escala", rounded(runtime.clock().timeScale)}};
}

// The floor drawn, and whether the tape look and the black fog are on; null where the scene
// lacks each.
nlohmann::json efectos(engine::Runtime& runtime) {
    auto enabled = [](const engine::Behaviour* b) {
        return b ? nlohmann::json(b->enabled()) : nlohmann::json(nullptr);
    };
    const Optimizador* optimizador = runtime.findObjectOfType<Optimizador>();
    return {{"piso", optimizador ? nlohmann::json(optimizador->pisoActivado) : nlohmann::json(nullptr)},
            {"vhs", enabled(runtime.findObjectOfType<VHS_Effect>(true))},
            {"niebla", enabled(runtime.findObjectOfType<BlackDistanceFog>(true))}};
}

// The connectivity watchdog's state; null without it.
nlohmann::json conectividad() {
    ConnectivityManager* watchdog = ConnectivityManager::Instance();
    if (!watchdog) return nullptr;
    return {{"estado", name(watchdog->CurrentState())},
            {"fallos", watchdog->Attempts()},
            {"popup", bool(watchdog->Popup())}};
}

// Whether the run's login event has gone out; null without the analytics logger.
nlohmann::json analitica() {
    AnalyticsLogger* logger = AnalyticsLogger::Instance();
    if (!logger) return nullptr;
    return {{"login", logger->Initialized()}};
}

// The help panel: open or not, the X-ray running, the free uses left; null outside the house.
nlohmann::json truques(engine::Runtime& runtime) {
    const TruquesPanel* panel = runtime.findObjectOfType<TruquesPanel>();
    if (!panel) return nullptr;
    return {{"abierto", panel->abierto},
            {"rayosX", panel->rayosXActivados},
            {"recargas", panel->conteo_escopeta_int},
            {"restauraciones", panel->conteo_cerraduras_int}};
}

// The codes: the one accepted in the menu and what an input method is composing in its field,
// the one the house received and the showcase it shows; null in a scene without either side.
nlohmann::json codigo(engine::Runtime& runtime) {
    const AdministradorCodigo* menu = AdministradorCodigo::administradorCodigo.get();
    const CodigoEnEscena* casa = runtime.findObjectOfType<CodigoEnEscena>();
    if (!menu && !casa) return nullptr;
    nlohmann::json componiendo = nullptr, recibido = nullptr, vitrina = nullptr;
    if (menu && menu->campoDeEntrada) componiendo = menu->campoDeEntrada->compositionText();
    if (casa) {
        if (EstadoJuego* estado = EstadoJuego::estadoJuego.get(); estado && estado->codigoEnEscena)
            recibido = *estado->codigoEnEscena;
        if (casa->PelmoraGamePlay && casa->PelmoraGamePlay->activeSelf()) vitrina = "PelmoraGamePlay";
        if (casa->Quintavo && casa->Quintavo->activeSelf()) vitrina = "Quintavo";
    }
    return {{"aceptado", menu ? nlohmann::json(menu->codigo) : nullptr},
            {"componiendo", componiendo},
            {"recibido", recibido},
            {"vitrina", vitrina}};
}

// The Halloween event: the spider (null without one) and the scares played; null without the
// event's spider and scares.
nlohmann::json halloween(engine::Runtime& runtime) {
    const HalloweenAraña* araña = runtime.findObjectOfType<HalloweenAraña>();
    const HalloweenSustos* sustos = HalloweenSustos::Instance();
    if (!araña && !sustos) return nullptr;
    nlohmann::json estado = {{"araña", nullptr}, {"sustos", sustos ? sustos->sustos_reproducidos : 0}};
    if (araña) {
        estado["araña"] = {{"position", position(araña->transform())},
                           {"walking", araña->animate && araña->animate->isPlaying()},
                           {"dead", araña->dead}};
    }
    return estado;
}

// The house's doors locked by the player and those kicked in; null without doors.
nlohmann::json puertas(engine::Runtime& runtime) {
    std::vector<Puerta*> todas = runtime.findObjectsOfType<Puerta>(true);
    if (todas.empty()) return nullptr;
    int bloqueadas = 0, rotas = 0;
    for (const Puerta* puerta : todas) {
        bloqueadas += puerta->esta_bloqueada;
        rotas += puerta->esta_rota;
    }
    return {{"bloqueadas", bloqueadas}, {"rotas", rotas}};
}

// The seven stored settings, as the next run reads them; null without the game state.
nlohmann::json ajustes() {
    const EstadoJuego* estado = EstadoJuego::estadoJuego.get();
    if (!estado) return nullptr;
    return {{"sensibilidad", rounded(estado->Settings_Sensitivity())},
            {"transparencia", rounded(estado->Settings_GUIAlpha())},
            {"joystickFlotante", estado->Settings_FloatingJoystick()},
            {"pistas", estado->Settings_ShowClues()},
            {"resaltados", estado->Settings_HighlightsObjects()},
            {"vhs", estado->Settings_VHSeffect()},
            {"sangre", estado->Settings_BloodEnabled()}};
}

} // namespace

nlohmann::json traceState(engine::Runtime& runtime) {
    nlohmann::json state;
    state["t"] = rounded(runtime.clock().time);
    state["scene"] = runtime.activeScene().name;
    state["jugador"] = jugador(runtime);
    state["hora"] = hora();
    state["psicopata"] = psicopata(runtime);
    state["cartera"] = cartera();
    state["bloqueos"] = bloqueos();
    state["musica"] = musica();
    state["anuncios"] = anuncios();
    state["devoluciones"] = devoluciones(runtime);
    state["pausa"] = pausa(runtime);
    state["efectos"] = efectos(runtime);
    state["conectividad"] = conectividad();
    state["analitica"] = analitica();
    state["truques"] = truques(runtime);
    state["codigo"] = codigo(runtime);
    state["halloween"] = halloween(runtime);
    state["puertas"] = puertas(runtime);
    state["ajustes"] = ajustes();
    return state;
}

void GameTrace::afterFrame() {
    double now = m_runtime.clock().time;
    bool sceneChanged = m_runtime.activeScene().name != m_scene;
    // Game time is scaled, so while it stands still only a scene change gets past this test.
    if (m_started && !sceneChanged && now < m_nextTime) return;
    m_started = true;
    m_scene = m_runtime.activeScene().name;
    // The next line is due at the next whole second: a write at 1.02 sets 2.0, and a long frame
    // ending at 4.2 writes one line and sets 5.0, without catching up. A scene change at 2.4
    // writes at once but leaves the line due at 3.0 in place.
    if (now >= m_nextTime) m_nextTime = std::floor(now) + 1.0;
    write();
}

void GameTrace::write() {
    m_out << traceState(m_runtime).dump() << '\n';
    // Flushed line by line, so a reader can follow the trace while the game runs and a sudden end
    // loses little.
    m_out.flush();
}

} // namespace game

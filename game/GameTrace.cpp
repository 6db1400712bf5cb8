#include "GameTrace.h"

#include "Ads/AdsManager.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "Scripts/Agitacion.h"
#include "Scripts/Armas/Arma.h"
#include "Scripts/BlackDistanceFog.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Objeto.h"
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
    return std::round(value * 1000.0) / 1000.0;
}

nlohmann::json position(const engine::Transform& transform) {
    engine::Vector3 at = transform.position();
    return {rounded(at.x), rounded(at.y), rounded(at.z)};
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

nlohmann::json psicopata(engine::Runtime& runtime) {
    Psicopata* enemigo = runtime.findObjectOfType<Psicopata>();
    if (!enemigo) return nullptr;
    return {{"position", position(enemigo->transform())},
            {"state", Psicopata::nombre(enemigo->estado())},
            {"agitado", enemigo->agitacion && enemigo->agitacion->activada}};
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
    return {{"contador", EstadoJuego::estadoJuego->m_PauseSubscribers}, {"escala", rounded(runtime.clock().timeScale)}};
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
    return state;
}

void GameTrace::afterFrame() {
    double now = m_runtime.clock().time;
    bool sceneChanged = m_runtime.activeScene().name != m_scene;
    if (m_started && !sceneChanged && now < m_nextTime) return;
    m_started = true;
    m_scene = m_runtime.activeScene().name;
    if (now >= m_nextTime) m_nextTime = std::floor(now) + 1.0;
    write();
}

void GameTrace::write() {
    m_out << traceState(m_runtime).dump() << '\n';
    m_out.flush();
}

} // namespace game

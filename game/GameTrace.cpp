#include "GameTrace.h"

#include "Ads/AdsManager.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "Scripts/Agitacion.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"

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
            {"state", enemigo->modo_actual()},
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

// Each hand slot's object name, or null.
nlohmann::json cartera() {
    if (!Cartera::cartera) return nullptr;
    auto nombre = [](const auto& slot) -> nlohmann::json {
        if (!slot) return nullptr;
        return slot->gameObject().name();
    };
    const Cartera& manos = *Cartera::cartera;
    // The weapon's load: 1 while loaded, 0 when empty, null without a weapon.
    nlohmann::json municion = manos.arma_en_mano ? nlohmann::json(manos.arma_en_mano->cargada ? 1 : 0) : nullptr;
    return {{"objeto", nombre(manos.objeto_en_mano)},
            {"arma", nombre(manos.arma_en_mano)},
            {"hueso", nombre(manos.hueso_en_mano)},
            {"municion", municion}};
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
    state["anuncios"] = anuncios();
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

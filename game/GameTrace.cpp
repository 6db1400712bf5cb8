#include "GameTrace.h"

#include "ControladorFPS/Scripts/Player/FP_Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <cmath>

namespace game {

namespace {

// Millimetres and milliseconds are enough for a reader, and keep the lines short.
double rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

nlohmann::json jugador(engine::Runtime& runtime) {
    std::vector<engine::GameObject*> players = runtime.findGameObjectsWithTag("Jugador");
    if (players.empty()) return nullptr;
    engine::Transform& transform = players.front()->transform();
    engine::Vector3 at = transform.position();
    auto* controller = players.front()->getComponent<FP_Controller>();
    return {{"position", {rounded(at.x), rounded(at.y), rounded(at.z)}},
            {"yaw", rounded(transform.eulerAngles().y)},
            {"crouched", controller && controller->isCrouching}};
}

} // namespace

nlohmann::json traceState(engine::Runtime& runtime) {
    nlohmann::json state;
    state["t"] = rounded(runtime.clock().time);
    state["scene"] = runtime.activeScene().name;
    state["jugador"] = jugador(runtime);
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

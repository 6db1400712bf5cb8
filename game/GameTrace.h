#pragma once
// The game-state trace, for tests and for people: one JSON object a line, written once per
// second of game time and at every scene change. The keys of a line:
//   t        game seconds since start (scaled time)
//   scene    the active scene's name
//   jugador    the player tagged "Jugador": position [x, y, z], yaw (degrees), crouched, dead
//              (a death is running); null when the scene has none
//   hora       the in-game hour of the house, 0 to 6; null outside it
//   psicopata  the killer: position, state (resting, patrolling, alert, chasing, at a door,
//              attacking, knocked out), agitado (his agitation flag); null outside the house
//   cartera    the hands: the object names in the slots objeto, arma and hueso, each or null
//   bloqueos   the final door: desbloqueadas (the locks released so far) and cuota (how many
//              the difficulty asks for, -1 for none); null outside the house
//   halloween  the Halloween event: araña (the spider's position, walking, dead; null without
//              one) and sustos (the camera scares played); null where the event is not placed
//   puertas    the doors: bloqueadas (locked now) and rotas (kicked in); null without doors
//   ajustes    the seven stored settings, as the next run reads them
// Later systems add their own keys in traceState, one line each.
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// The state one line shows, as of now.
nlohmann::json traceState(engine::Runtime& runtime);

class GameTrace {
public:
    GameTrace(engine::Runtime& runtime, std::ostream& out) : m_runtime(runtime), m_out(out) {}

    // After each frame: writes a line when a second of game time has passed since the last
    // one, or the scene changed; the first call always writes.
    void afterFrame();

private:
    void write();

    engine::Runtime& m_runtime;
    std::ostream& m_out;
    double m_nextTime = 0.0;
    std::string m_scene;
    bool m_started = false;
};

} // namespace game

#pragma once
// The patrol: walks from waypoint to waypoint, never the one it chose last, and stands alert
// on arrival.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

#include <vector>

class Psicopata;

class EstadoPatrulla : public engine::Behaviour {
public:
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::Animator> animator;
    engine::RoutineHandle patrullar;
    engine::Ref<engine::Transform> destino_actual; // the waypoint chosen last
    // Editor data, reordered by every pick: slot 0 holds the waypoint chosen last.
    std::vector<engine::Ref<engine::Transform>> puntos_de_camino;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Picks the next waypoint and heads there. With one waypoint it is used again; with
    // none he stands, and says so once.
    void actualizar_destino();

    static void reflect(engine::Reflector<EstadoPatrulla>& r);

private:
    engine::Routine Patrullar();
    bool m_sinPuntosAvisado = false;
};

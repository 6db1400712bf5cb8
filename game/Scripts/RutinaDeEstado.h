#pragma once
// What the enemy's three state components share: enabling one logs its name and restarts its
// routine, disabling it stops the routine.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"

#include <string>

inline void reiniciar_rutina(engine::Behaviour& estado, engine::RoutineHandle& rutina, const char* nombre,
                             engine::Routine cuerpo) {
    engine::Log::message(std::string(nombre) + " HABILITADO");
    if (rutina) estado.stopRoutine(rutina);
    rutina = estado.startRoutine(std::move(cuerpo));
}

inline void detener_rutina(engine::Behaviour& estado, engine::RoutineHandle& rutina) {
    if (rutina) estado.stopRoutine(rutina);
}

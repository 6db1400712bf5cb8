#pragma once
// What a component needs on its object or in its fields before it can run. A component that
// lacks something says so once, naming its object and the missing piece, and switches off,
// so that a scene built wrongly is reported instead of crashing later.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <fmt/format.h>
#include <initializer_list>
#include <string_view>
#include <utility>

inline bool requiere(engine::Component& componente, bool presente, std::string_view falta) {
    if (presente) return true;
    engine::Log::error(
        fmt::format("{} en '{}': falta {}", componente.type().name, componente.gameObject().name(), falta));
    componente.setEnabled(false);
    return false;
}

// Logs one error for each field of the list that is missing, naming the object and the
// field; true when none is. The component stays on: the caller decides what it can still do.
inline bool campos_presentes(engine::Component& componente,
                             std::initializer_list<std::pair<std::string_view, bool>> campos) {
    bool todos = true;
    for (auto [campo, presente] : campos) {
        if (presente) continue;
        engine::Log::error(fmt::format("{} en '{}': falta {}", componente.type().name,
                                       componente.gameObject().name(), campo));
        todos = false;
    }
    return todos;
}

#pragma once
// The index an animation event passes must fit the lists it reads: otherwise one error naming
// the object and the index, and the event does nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <cstddef>
#include <fmt/format.h>

inline bool indice_valido(const engine::Component& componente, int indice, std::size_t tamaño) {
    if (indice >= 0 && std::size_t(indice) < tamaño) return true;
    engine::Log::error(fmt::format("{} en '{}': índice de evento {} fuera de rango (hay {})",
                                   componente.type().name, componente.gameObject().name(), indice, tamaño));
    return false;
}

#pragma once
// The locks on the final door for each difficulty, indexed by EstadoJuego::Dificultad
// (Extrema, Dificil, Normal, Facil, Fantasma). The menu shows this count and the final door
// asks for as many released locks: both read this one table.
#include <array>

inline constexpr std::array<int, 5> BLOQUEOS_POR_DIFICULTAD = {5, 5, 4, 3, 5};

// The table's entry for a difficulty index; -1 for an index that is no difficulty.
inline int bloqueos_por_dificultad(int indice) {
    if (indice < 0 || indice >= int(BLOQUEOS_POR_DIFICULTAD.size())) return -1;
    return BLOQUEOS_POR_DIFICULTAD[std::size_t(indice)];
}

#pragma once
// The final door the locks count on, and the tools and parts a lock test hands it.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Elementos/PuertaFinal.h"

#include <string>

namespace puzzles {

struct LockWorld : PuzzleWorld {
    PuertaFinal& puerta = build<PuertaFinal>("PuertaFinal", {0, 0, 5});

    int contadas() const { return puerta.trabas_desbloqueadas; }
    // Puts a new T in the hands.
    template <class T> void sostener() { cartera->objeto_en_mano = &item<T>("Herramienta", {0, 0, -10}); }
    GameObject& pieza(const std::string& name, bool body = false) {
        GameObject& o = runtime.createObject(name);
        if (body) o.addComponent<Rigidbody>().setKinematic(true);
        return o;
    }
};

} // namespace puzzles

#pragma once
// A carryable item that fires. The shoot action calls disparar on the weapon in hand,
// loaded or not: the weapon decides what an empty shot does.
#include "Scripts/Elementos/Objeto.h"

class Arma : public Objeto {
public:
    bool cargada = false;

    virtual void disparar() {}

    static void reflect(engine::Reflector<Arma>& r);
};

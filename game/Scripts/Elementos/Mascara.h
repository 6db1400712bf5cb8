#pragma once
// The killer's mask, knocked off his head: the player wears it instead of holding it. It
// is light: thrown, it lands without a sound or a noise.
#include "Scripts/Elementos/Objeto.h"

class Mascara : public Objeto {
public:
    void start() override;
    void accion_general() override;

    static void reflect(engine::Reflector<Mascara>& r);
};

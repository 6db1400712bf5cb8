#pragma once
// Clothing in the house: using it puts it on, with the pick-up sound, and it is gone for
// good. It never enters the hands.
#include "Scripts/Elementos/Elemento.h"

class Vestimenta : public Elemento {
public:
    void accion_general() override;

    static void reflect(engine::Reflector<Vestimenta>& r);
};

#include "Scripts/Elementos/Mascara.h"

#include "engine/scene/Fields.h"

void Mascara::start() {
    Objeto::start();
    liviano = true;
    // Hook: registers as Controlador::mascaraInstancia once the action controller is in the game.
}

void Mascara::accion_general() {
    colocarse_mascara();
}

void Mascara::reflect(engine::Reflector<Mascara>& r) {
    r.base<Objeto>();
}

/*
 * Registers itself with Controlador at start and, when used, is worn through colocarse_mascara
 * without entering the Cartera.
 */
#include "Scripts/Elementos/Mascara.h"

#include "Scripts/Controlador.h"

#include "engine/scene/Fields.h"

void Mascara::start() {
    Objeto::start();
    liviano = true;
    if (Controlador::controlador) Controlador::controlador->mascaraInstancia = this;
}

void Mascara::accion_general() {
    colocarse_mascara();
}

void Mascara::reflect(engine::Reflector<Mascara>& r) {
    r.base<Objeto>();
}

/*
 * Each frame it offers the lock's action only while the lock can be used and its tool is in hand.
 */
#include "Scripts/Elementos/Traba.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"

void Traba::update() {
    Elemento::update();
    asignar_accion(puede_usarse() && herramienta_en_mano() ? accion_de_traba() : Accion::SinAccion, true);
}

void Traba::requiere_referencias(std::initializer_list<std::pair<std::string_view, bool>> campos) {
    inerte = !campos_presentes(*this, campos);
}

#include "Scripts/Elementos/Cuadro.h"

#include "Scripts/Sonidos.h"

#include "engine/scene/Fields.h"

void Cuadro::awake() {
    Elemento::awake();
    cuadro_sano = hijo(0);
    cuadro_roto = hijo(1);
}

void Cuadro::start() {
    if (cuadro_roto) cuadro_roto->setActive(false);
    asignar_accion(Accion::Romper, true);
    // Its own highlight is the one found at creation; installing it again would only log.
}

void Cuadro::romper() {
    if (cuadro_sano) cuadro_sano->setActive(false);
    if (cuadro_roto) cuadro_roto->setActive(true);
    asignar_accion(Accion::SinAccion, true);
    ya_esta_roto = true;
    Sonidos::reproducir(&Sonidos::romper_pintura, transform().position(), 0.7f);
}

void Cuadro::reflect(engine::Reflector<Cuadro>& r) {
    r.base<Elemento>().field("ya_esta_roto", &Cuadro::ya_esta_roto);
}

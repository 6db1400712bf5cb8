#include "Scripts/EstadoEscena.h"

#include "engine/scene/Fields.h"

void EstadoEscena::awake() {
    estadoEscena = this;
}

bool EstadoEscena::SinVidas() const {
    return hora > 5;
}

void EstadoEscena::SumarHora() {
    ++hora;
}

std::string EstadoEscena::ObtenerHoraEnTexto() const {
    return "0" + std::to_string(hora) + ":00";
}

void EstadoEscena::reflect(engine::Reflector<EstadoEscena>& r) {
    r.field("hora", &EstadoEscena::hora);
}

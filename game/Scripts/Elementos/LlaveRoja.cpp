/*
 * Offers the red key only while its safe is open, and gives it a hand model, a description card
 * and the outlines of its lock.
 */
#include "Scripts/Elementos/LlaveRoja.h"

#include "Scripts/Elementos/CajaFuerte.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/scene/Fields.h"

void LlaveRoja::update() {
    // Polled each frame: once abierta turns true, the action becomes Agarrar and the saved layer
    // comes back.
    asignar_accion(se_puede_agarrar() ? Accion::Agarrar : Accion::SinAccion, true);
}

bool LlaveRoja::se_puede_agarrar() const {
    // A missing safe counts as a closed one.
    return caja_fuerte && caja_fuerte->abierta;
}

ObjetoConModelo::ModeloEnMano LlaveRoja::modelo_en_mano() const {
    return {ObjetosEnMano::llaveRoja.get(), "E_Llave"};
}

engine::GameObject* LlaveRoja::tarjeta(const UI_DescripcionDelElemento& ui) const {
    return ui.llaveRoja.get();
}

void LlaveRoja::outlines_destino(bool encendidos) {
    encender(outlinesLock, encendidos);
}

void LlaveRoja::reflect(engine::Reflector<LlaveRoja>& r) {
    r.base<Objeto>()
        .field("outlinesLock", &LlaveRoja::outlinesLock)
        .field("caja_fuerte", &LlaveRoja::caja_fuerte);
}

/*
 * Adds to Objeto's take and drop what the player sees, filled in by the subclass's hooks. Whatever
 * a take switches on, the drop has to switch off.
 */
#include "Scripts/Elementos/ObjetoConModelo.h"

#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

void ObjetoConModelo::accion_general() {
    if (!se_puede_agarrar()) return;
    // The base goes first because it may drop the previous item, which empties the hands and hides
    // the card. Run later, it would wipe out the model and card shown below.
    Objeto::accion_general();
    ModeloEnMano enMano = modelo_en_mano();
    if (enMano.modelo) ObjetosEnMano::activar_elemento(enMano.modelo, enMano.animacion);
    if (UI_DescripcionDelElemento* ui = UI_DescripcionDelElemento::instance.get())
        ui->ActivarDescripcion(tarjeta(*ui));
    outlines_destino(true);
}

void ObjetoConModelo::accion_secundaria(bool expulsarHaciaAdelante) {
    Objeto::accion_secundaria(expulsarHaciaAdelante);
    // Even when this item was not the one in the hands.
    if (UI_DescripcionDelElemento* ui = UI_DescripcionDelElemento::instance.get())
        ui->DesactivarDescripcion();
    outlines_destino(false);
}

void ObjetoConModelo::encender(const std::vector<engine::Ref<engine::Outline>>& outlines, bool encendidos) {
    for (const engine::Ref<engine::Outline>& outline : outlines)
        encender(outline, encendidos);
}

void ObjetoConModelo::encender(const engine::Ref<engine::Outline>& outline, bool encendidos) {
    if (outline) outline->setEnabled(encendidos);
}

/*
 * Writes the hour text once per enabling, so the label does not follow the hour while it stays
 * shown. Hour 5 gets a suffix, in Spanish when no language manager exists.
 */
#include "Scripts/UI/UI_Hora.h"

#include "Scripts/EstadoEscena.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/core/GameObject.h"

void UI_Hora::awake() {
    texto = getComponent<engine::Text>();
}

void UI_Hora::onEnable() {
    EstadoEscena* estado = EstadoEscena::estadoEscena.get();
    if (!texto || !estado) return;
    texto->color = engine::Color::white();
    std::string ultima;
    if (estado->hora == 5) {
        bool español = !ManagerIdioma::managerIdioma || ManagerIdioma::managerIdioma->ObtenerIdioma();
        ultima = español ? " (ultima hora)" : " (last hour)";
    }
    texto->text = estado->ObtenerHoraEnTexto() + ultima;
}

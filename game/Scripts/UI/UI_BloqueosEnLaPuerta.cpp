/*
 * Rewrites the lock label every frame from the menu's current difficulty and language. Showing the
 * label also sets the extra-locks toggle, and a flag carries to onDisable whether that change has
 * to be undone.
 */
#include "Scripts/UI/UI_BloqueosEnLaPuerta.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/EstadoMenu.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

#include <fmt/format.h>

void UI_BloqueosEnLaPuerta::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
    texto = getComponent<engine::TextElement>();
}

void UI_BloqueosEnLaPuerta::onEnable() {
    // Comes before the toggle check, so the label is right at once even in a menu without the
    // toggle.
    ActualizarTexto();
    if (!estadoMenu || !estadoMenu->bloqueosAdicionalesCheck) return;
    engine::Toggle& toggle = *estadoMenu->bloqueosAdicionalesCheck;
    int dificultad = estadoMenu->Dificultad();
    if (dificultad == int(EstadoJuego::Dificultad::Extrema) ||
        dificultad == int(EstadoJuego::Dificultad::Fantasma)) {
        // Must be read before the toggle is switched on. A toggle that was off gives true and is
        // turned off on hiding; one already on gives false and stays on.
        checkPendienteDeDesactivacion = !toggle.isOn();
        toggle.setIsOn(true);
        toggle.interactable = false;
    } else {
        checkPendienteDeDesactivacion = false;
        toggle.interactable = true;
    }
}

void UI_BloqueosEnLaPuerta::update() {
    ActualizarTexto();
}

void UI_BloqueosEnLaPuerta::onDisable() {
    if (!checkPendienteDeDesactivacion || !estadoMenu || !estadoMenu->bloqueosAdicionalesCheck) return;
    estadoMenu->bloqueosAdicionalesCheck->setIsOn(false);
}

void UI_BloqueosEnLaPuerta::ActualizarTexto() {
    if (!texto || !estadoMenu) return;
    bool español = ManagerIdioma::managerIdioma && ManagerIdioma::managerIdioma->idioma == "es";
    // Three locks in English read "3 locks in the door."
    texto->text =
        fmt::format("{} {}", estadoMenu->BloqueosPorDificultad(), español ? textoEspañol : textoIngles);
}

void UI_BloqueosEnLaPuerta::reflect(engine::Reflector<UI_BloqueosEnLaPuerta>& r) {
    using U = UI_BloqueosEnLaPuerta;
    r.field("textoEspañol", &U::textoEspañol).field("textoIngles", &U::textoIngles);
}

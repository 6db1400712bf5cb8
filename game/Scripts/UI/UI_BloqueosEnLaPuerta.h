#pragma once
// The menu's label of how many locks the final door holds on the selected difficulty, in the
// menu's language. While it shows on Extrema or Fantasma the extra-locks toggle is forced on;
// a toggle it forced is turned off again when the label hides.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/TextElement.h"

#include <string>

class EstadoMenu;

class UI_BloqueosEnLaPuerta : public engine::Behaviour {
public:
    engine::Ref<EstadoMenu> estadoMenu;
    engine::Ref<engine::TextElement> texto;
    std::string textoEspañol = "bloqueos en la puerta.";
    std::string textoIngles = "locks in the door.";
    bool checkPendienteDeDesactivacion = false;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void reflect(engine::Reflector<UI_BloqueosEnLaPuerta>& r);

private:
    void ActualizarTexto();
};

#include "Scripts/UI/BotonMenu.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/scene/SceneManager.h"

void BotonMenu::onPointerDown(engine::PointerEventData&) {
    // The photo viewer's own pause is lifted by the camera as the house goes.
    if (EstadoJuego::estadoJuego) EstadoJuego::estadoJuego->TryUnPause();
    engine::SceneManager::loadScene("EscenaMenu");
}

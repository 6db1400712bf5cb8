#include "Scripts/UI/BotonMenu.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/scene/SceneManager.h"

void BotonMenu::onPointerDown(engine::PointerEventData&) {
    // Pending: the photo viewer lifts its own pause when the house goes; the photo camera.
    if (EstadoJuego::estadoJuego) EstadoJuego::estadoJuego->TryUnPause();
    engine::SceneManager::loadScene("EscenaMenu");
}

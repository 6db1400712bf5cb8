#include "Scripts/UI/BotonMenu.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/scene/SceneManager.h"

void BotonMenu::onPointerDown(engine::PointerEventData&) {
    if (EstadoJuego::estadoJuego) EstadoJuego::estadoJuego->TryUnPause();
    engine::SceneManager::loadScene("EscenaMenu");
}

/*
 * Asks the platform layer to end the program on a press.
 */
#include "Scripts/UI/BotonSalir.h"

#include "engine/platform/Application.h"

void BotonSalir::onPointerDown(engine::PointerEventData&) {
    engine::Application::quit();
}

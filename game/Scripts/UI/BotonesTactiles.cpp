#include "Scripts/UI/BotonesTactiles.h"

#include "ControladorFPS/Scripts/Player/FP_Input.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

// On the first frame: every FP_Input has settled its mode at creation.
void BotonesTactiles::start() {
    auto* grupo = getComponent<engine::CanvasGroup>();
    if (!requiere(*this, grupo != nullptr, "su CanvasGroup")) return;
    const FP_Input* entrada = engine::findObjectOfType<FP_Input>();
    if (entrada && entrada->UseMobileInput) return;
    grupo->alpha = 0.0f;
    grupo->interactable = false;
    grupo->blocksRaycasts = false;
}

/*
 * Tells a tap from a swipe on the same button: a tap goes to the controller, while a drag is
 * passed to the look pad's event trigger, which becomes the drag's target from then on.
 */
#include "Scripts/UI/BotonCerraduraPuerta.h"

#include "ControladorFPS/Scripts/UI/FP_Lookpad.h"
#include "Scripts/Controlador.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventTrigger.h"

void BotonCerraduraPuerta::onPointerClick(engine::PointerEventData&) {
    if (Controlador::controlador) Controlador::controlador->bloquear_puerta_en_vista();
}

void BotonCerraduraPuerta::onBeginDrag(engine::PointerEventData& eventData) {
    // Cleared before the pad is looked for, so a drag does not end as a tap even when there is no
    // pad.
    eventData.eligibleForClick = false;
    auto* pad = gameObject().runtime().findObjectOfType<FP_Lookpad>();
    engine::EventTrigger* trigger = pad ? pad->eventTrigger.get() : nullptr;
    if (!trigger) return;
    eventData.pointerDrag = &trigger->gameObject();
    // The pad takes the finger where it went down, so the whole swipe turns the view.
    engine::Vector2 at = eventData.position;
    eventData.position = eventData.pressPosition;
    trigger->onPointerDown(eventData);
    eventData.position = at;
    trigger->onBeginDrag(eventData);
}

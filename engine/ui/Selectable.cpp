/*
 * Tracks pointer and selection flags for a control and derives its drawing state from them on
 * request. Pointer events set their flags here, while the selection flag follows select() through
 * the event system, which calls back onSelect(). Disabling clears the flags and gives up the
 * selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable).field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::stateOf(gameObject()).interactable;
}

// The first match wins: a selected control under the pointer reads Selected, not Highlighted, and
// Disabled hides a press.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::select() {
    gameObject().runtime().system<EventSystem>().setSelectedGameObject(&gameObject());
}

void Selectable::onPointerDown(PointerEventData&) {
    if (isInteractable()) select();
    // Recorded even when not interactable; the state still reads Disabled until that changes.
    m_pointerDown = true;
}

void Selectable::onPointerUp(PointerEventData&) {
    m_pointerDown = false;
}
void Selectable::onPointerEnter(PointerEventData&) {
    m_pointerInside = true;
}
void Selectable::onPointerExit(PointerEventData&) {
    m_pointerInside = false;
}

void Selectable::onDisable() {
    m_pointerInside = false;
    m_pointerDown = false;
    m_hasSelection = false;
    EventSystem* events = gameObject().runtime().findSystem<EventSystem>();
    // Another object's selection is left alone.
    if (events && events->currentSelectedGameObject() == &gameObject())
        events->setSelectedGameObject(nullptr);
}

} // namespace engine

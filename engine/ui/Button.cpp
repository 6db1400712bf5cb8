/*
 * Tests the button's state when the click arrives and silently drops the click if it fails.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::reflect(Reflector<Button>& r) {
    r.base<Selectable>().field("onClick", &Button::onClick);
}

void Button::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

} // namespace engine

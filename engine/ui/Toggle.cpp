/*
 * Clicks and setters meet in set, which drops unchanged values and updates the check mark before
 * notifying listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::reflect(Reflector<Toggle>& r) {
    r.base<Selectable>()
        .field("graphic", &Toggle::graphic)
        .field("isOn", &Toggle::m_isOn)
        .field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::onEnable() {
    // Data loading fills m_isOn through reflect without going through set, so the mark is matched
    // to it here.
    showCheckMark();
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!m_isOn);
}

void Toggle::set(bool value, bool notify) {
    if (value == m_isOn) return;
    m_isOn = value;
    showCheckMark();
    if (notify) onValueChanged.invoke(m_isOn);
}

void Toggle::showCheckMark() {
    if (Graphic* check = graphic.get(); check && check->enabled() != m_isOn) check->setEnabled(m_isOn);
}

} // namespace engine

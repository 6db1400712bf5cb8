#pragma once
// An on/off control: a click flips it. Setting it from code notifies onValueChanged when
// the state changes, as a click does; setIsOnWithoutNotify does not.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic; // the check mark: enabled while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool value) { set(value, true); }
    void setIsOnWithoutNotify(bool value) { set(value, false); }

    void onPointerClick(PointerEventData& eventData) override;
    void onEnable() override;
    static void reflect(Reflector<Toggle>& r);

private:
    void set(bool value, bool notify);
    void showCheckMark();

    bool m_isOn = true;
};

} // namespace engine

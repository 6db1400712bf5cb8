#pragma once
// A control that raises onClick when clicked while active and interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void onPointerClick(PointerEventData& eventData) override;
    static void reflect(Reflector<Button>& r);
};

} // namespace engine

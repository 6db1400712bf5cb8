#pragma once
// The base of the controls: whether it takes input, and its state for drawing. A press on
// an interactable control selects it (deselecting the last selection); a press elsewhere
// deselects it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

template <class T> class Reflector;
class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic; // what the control draws as itself

    // Its own flag and its canvas groups'.
    bool isInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes it the event system's selection.
    void select();

    // The event system calls these as the selection changes.
    virtual void onSelect() { m_hasSelection = true; }
    virtual void onDeselect() { m_hasSelection = false; }

    void onPointerDown(PointerEventData& eventData) override;
    void onPointerUp(PointerEventData& eventData) override;
    void onPointerEnter(PointerEventData& eventData) override;
    void onPointerExit(PointerEventData& eventData) override;
    void onDisable() override;

    static void reflect(Reflector<Selectable>& r);

protected:
    Selectable() = default;

private:
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
};

} // namespace engine

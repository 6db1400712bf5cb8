#pragma once
// A choice among options, shown by its caption. A click opens the list: one item per option,
// under the dropdown and above everything else in its canvas, with a blocker over the rest
// of the canvas; clicking an item chooses it, clicking anywhere else closes the list. The rows
// take the dropdown's own colour (opaque) and the caption's text colour, size, alignment and
// place, so they read as the caption does; the chosen row and the row under the pointer are
// tinted toward the text colour.
// Setting the value from code notifies onValueChanged when the stored value changes, as
// choosing an item does; setValueWithoutNotify does not. The value stays among the options.
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace engine {

class RectTransform;
class TextElement;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        static void reflect(Reflector<OptionData>& r);
    };

    std::vector<OptionData> options;
    Ref<TextElement> captionText;
    UiEvent<int> onValueChanged;

    int value() const { return m_value; }
    void setValue(int value) { set(value, true); }
    void setValueWithoutNotify(int value) { set(value, false); }
    // Shows the chosen option in the caption.
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return bool(m_list); }

    void onPointerClick(PointerEventData& eventData) override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    static void reflect(Reflector<Dropdown>& r);

private:
    void set(int value, bool notify);
    void choose(int index);
    void makeLabel(RectTransform& item, const std::string& text) const;
    Color textColor() const;
    Color rowColor(int index, bool highlighted) const;

    int m_value = 0;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
    std::vector<Ref<Button>> m_items; // the list's rows, by option
};

} // namespace engine

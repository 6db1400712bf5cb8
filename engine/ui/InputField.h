#pragma once
// A line of text the player types into. Selecting it (a press on it) focuses it; while
// focused it asks for typed text (the window's text input, the on-screen keyboard of a touch
// screen) and takes the text typed this frame (Input::typedText); backspace deletes the last
// character, and return or escape end the edit, as deselecting does: onEndEdit then gets the
// text. characterLimit (0: none) counts characters, not bytes.
// Setting the text from code notifies onValueChanged when it changes, as typing does;
// setTextWithoutNotify does not.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class TextElement;

class InputField : public Selectable {
public:
    Ref<TextElement> textComponent; // shows the text
    Ref<Graphic> placeholder;       // shown while the text is empty
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void setText(const std::string& value) { set(value, true); }
    void setTextWithoutNotify(const std::string& value) { set(value, false); }

    bool isFocused() const { return m_focused; }
    void activateInputField();
    void deactivateInputField();

    // A press focuses it again after an edit ended with it still selected.
    void onPointerDown(PointerEventData& eventData) override;
    void onSelect() override;
    void onDeselect() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void reflect(Reflector<InputField>& r);

private:
    void set(const std::string& value, bool notify);
    void showText();

    std::string m_text;
    bool m_focused = false;
};

} // namespace engine

#pragma once
// A line of text the player types into. Selecting it (a press on it) focuses it; while
// focused it asks for typed text (the window's text input, the on-screen keyboard of a touch
// screen) and takes the text typed this frame (Input::typedText); backspace deletes the last
// character, and return or escape end the edit, as deselecting does: onEndEdit then gets the
// text. characterLimit (0: none) counts characters, not bytes.
// Setting the text from code notifies onValueChanged when it changes, as typing does;
// setTextWithoutNotify does not.
// While it is edited it tells where it lies on the screen, so an input method's candidates
// open beside it, and the text the method is composing (Input::compositionText) shows after
// its text, where typing goes, as the label's marked text: in the placeholder's colour, which
// already reads as "not the value yet" in this field's own style (without a placeholder, the
// label's colour at half its alpha); it hides the placeholder. The composition is no part of
// the value: it raises no onValueChanged, it shows whole whatever characterLimit says (a method
// may spell out more than it commits), and ending the edit drops it. What the method commits
// comes as typed text.
#include "engine/input/InputSystem.h"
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

    // What it shows of an input method's composition: "" when none, and while not edited.
    const std::string& compositionText() const { return m_composition; }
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
    void compose(const std::string& composition);
    void showText();
    TextInputArea screenArea() const;

    std::string m_text;
    std::string m_composition; // shown, never stored
    bool m_focused = false;
};

} // namespace engine

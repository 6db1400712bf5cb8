/*
 * Keeps the value, the composition and the focus flag in step with the label and placeholder.
 * While focused, update() polls the input each frame and passes the result to set() and compose(),
 * which both redraw through showText() when something changed. Return, escape, deselecting and
 * disabling all end the edit through deactivateInputField().
 */
#include "engine/ui/InputField.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextElement.h"

namespace engine {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first limit characters of a UTF-8 string.
std::string firstCharacters(const std::string& text, int limit) {
    // end stops at the first byte of the character after the limit, so none is cut in half. With
    // limit 2, "aéb" (4 bytes) counts a and é, stops at b with end = 3 and keeps "aé".
    std::size_t end = 0;
    for (int count = 0; end < text.size(); ++end) {
        if (!continuationByte(text[end]) && count++ == limit) break;
    }
    return text.substr(0, end);
}

void dropLastCharacter(std::string& text) {
    while (!text.empty() && continuationByte(text.back()))
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

} // namespace

void InputField::reflect(Reflector<InputField>& r) {
    r.base<Selectable>()
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("text", &InputField::m_text)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

void InputField::onEnable() {
    // reflect() names m_text directly, so a text filled in that way has not passed through set()
    // and is first shown here.
    showText();
}

void InputField::onDisable() {
    deactivateInputField();
    Selectable::onDisable();
}

void InputField::onPointerDown(PointerEventData& eventData) {
    Selectable::onPointerDown(eventData);
    activateInputField();
}

void InputField::onSelect() {
    Selectable::onSelect();
    activateInputField();
}

void InputField::onDeselect() {
    deactivateInputField();
    Selectable::onDeselect();
}

void InputField::activateInputField() {
    if (isActiveAndEnabled() && isInteractable()) m_focused = true;
}

void InputField::deactivateInputField() {
    if (!m_focused) return;
    // Cleared before the callback, so a handler that disables or deselects the field meets the
    // test above and the edit ends once.
    m_focused = false;
    compose("");
    onEndEdit.invoke(m_text);
}

void InputField::set(const std::string& value, bool notify) {
    std::string next = characterLimit > 0 ? firstCharacters(value, characterLimit) : value;
    // Compared after the cut: with a limit of 3, typing d after "abc" gives "abc" again and
    // notifies nobody.
    if (next == m_text) return;
    m_text = std::move(next);
    showText();
    if (notify) onValueChanged.invoke(m_text);
}

void InputField::compose(const std::string& composition) {
    if (composition == m_composition) return;
    m_composition = composition;
    showText();
}

void InputField::showText() {
    if (TextElement* label = textComponent.get()) {
        label->text = m_text;
        label->markedText = m_composition;
        label->markedColor =
            placeholder ? placeholder->color : Color{label->color.r, label->color.g, label->color.b, 0.5f};
    }
    const bool empty = m_text.empty() && m_composition.empty();
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != empty) hint->setEnabled(empty);
}

TextInputArea InputField::screenArea() const {
    const RectTransform* rect = getComponent<RectTransform>();
    if (!rect) return {};
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    Rect area = RectTransformUtility::screenRectangle(*rect, canvas ? canvas->eventCamera() : nullptr);
    return {area.position(), area.size()};
}

void InputField::update() {
    if (!m_focused) return;
    Runtime::current().system<InputSystem>().requestTextInput(screenArea());
    std::string typed = m_text;
    // Backspace acts on the old text before the new is added: with "ab", a backspace and a typed x
    // in one frame give "ax".
    if (Input::getKeyDown("backspace")) dropLastCharacter(typed);
    typed += Input::typedText();
    setText(typed);
    // Tested after setText(), so onEndEdit also gets what was typed in this same frame.
    if (Input::getKeyDown("return") || Input::getKeyDown("escape")) return deactivateInputField();
    compose(Input::compositionText());
}

} // namespace engine

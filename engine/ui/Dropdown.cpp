/*
 * Keeps the chosen index and its caption in step, and builds the open list from scratch on each
 * show. The blocker and the list hang under the root canvas rather than under the dropdown, so
 * hide has to destroy them itself. Row clicks go through choose to set, the one place that changes
 * the value at run time, while update recolours the rows from their selection state. Row order,
 * m_items and options share one index, so options should stay as they are while the list is open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far a row's colour goes toward the text's: the chosen option a little, the row under the
// pointer more, so that each state shows and the text still reads on it.
constexpr float kChosenTint = 0.15f;
constexpr float kHighlightTint = 0.3f;

// A new object under parent with a RectTransform stretched over it.
RectTransform& addFilling(Runtime& runtime, const std::string& name, Transform& parent) {
    GameObject& object = runtime.createObject(name);
    object.transform().setParent(&parent, false);
    auto& rect = object.addComponent<RectTransform>();
    rect.setAnchorMin(Vector2(0.0f));
    rect.setAnchorMax(Vector2(1.0f));
    rect.setSizeDelta(Vector2(0.0f));
    rect.setAnchoredPosition(Vector2(0.0f));
    return rect;
}

// A clickable image filling rect, whose click calls action while owner lives.
Button& makeButton(RectTransform& rect, Color color, const Object* owner, std::function<void()> action) {
    rect.gameObject().addComponent<Image>().color = color;
    auto& button = rect.gameObject().addComponent<Button>();
    button.onClick.add(std::move(action), owner);
    return button;
}

// The label sits in its row as the caption sits in the dropdown.
void placeLikeCaption(RectTransform& label, const RectTransform& caption) {
    label.setAnchorMin(caption.anchorMin());
    label.setAnchorMax(caption.anchorMax());
    label.setPivot(caption.pivot());
    label.setSizeDelta(caption.sizeDelta());
    label.setAnchoredPosition(caption.anchoredPosition());
}

} // namespace

void Dropdown::OptionData::reflect(Reflector<OptionData>& r) {
    r.field("text", &OptionData::text);
}

void Dropdown::reflect(Reflector<Dropdown>& r) {
    r.base<Selectable>()
        .field("options", &Dropdown::options)
        .field("captionText", &Dropdown::captionText)
        .field("value", &Dropdown::m_value)
        .field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::onEnable() {
    refreshShownValue();
}
void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list is not a child of this object, so it would stay on screen without this.
    hide();
}

void Dropdown::set(int value, bool notify) {
    // Must come before the clamp, whose upper bound would be -1, below its lower bound, with no
    // options.
    if (options.empty()) return;
    // With three options, 7 becomes 2 and -1 becomes 0.
    int next = std::clamp(value, 0, int(options.size()) - 1);
    if (next == m_value) return;
    // Stored and shown before listeners run, so they read the new value.
    m_value = next;
    refreshShownValue();
    if (notify) onValueChanged.invoke(m_value);
}

void Dropdown::refreshShownValue() {
    TextElement* caption = captionText.get();
    if (!caption) return;
    // The value can come from data, unclamped, or options may have shrunk since; the caption then
    // goes blank.
    bool valid = m_value >= 0 && m_value < int(options.size());
    caption->text = valid ? options[std::size_t(m_value)].text : std::string();
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable()) show();
}

void Dropdown::show() {
    Canvas* nearest = gameObject().getComponentInParent<Canvas>();
    RectTransform* own = getComponent<RectTransform>();
    // A second show while open would overwrite m_list and m_blocker and leave the first pair
    // without an owner.
    if (isExpanded() || !nearest || !own || options.empty()) return;
    Transform& top = nearest->rootCanvas().transform();
    Runtime& runtime = gameObject().runtime();

    // Our corners in the canvas's space: the list hangs from the bottom edge.
    auto corners = own->worldCorners();
    // Corners 0, 1 and 3 are bottom left, top left and bottom right. Measuring in the canvas's
    // space takes its scale out of the sizes, since the list is laid out under that same
    // transform.
    Vector3 bottomLeft = top.inverseTransformPoint(corners[0]);
    float width = math::distance(bottomLeft, top.inverseTransformPoint(corners[3]));
    float itemHeight = math::distance(bottomLeft, top.inverseTransformPoint(corners[1]));

    // Last among the canvas's children, so drawn over the rest and hit first.
    RectTransform& blocker = addFilling(runtime, "Blocker", top);
    // Made before the list, so that the list lies above it and the rows get their clicks first.
    makeButton(blocker, Color::clear(), this, [this] { hide(); });
    m_blocker = &blocker.gameObject();

    GameObject& list = runtime.createObject("Dropdown List");
    list.transform().setParent(&top, false);
    auto& listRect = list.addComponent<RectTransform>();
    // The top left pivot makes the list grow downward from the dropdown's bottom edge.
    listRect.setPivot({0.0f, 1.0f});
    listRect.setSizeDelta({width, itemHeight * float(options.size())});
    listRect.setAnchoredPosition(Vector2(bottomLeft));
    m_list = &list;

    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform& item =
            addFilling(runtime, "Item " + std::to_string(i) + ": " + options[i].text, list.transform());
        // Rows stack from the top: at height 30, item 2 starts 60 down, and four items fill the
        // list's 120.
        item.setInsetAndSizeFromParentEdge(RectTransform::Edge::Top, itemHeight * float(i), itemHeight);
        // Captured by value, so each row keeps its own option number.
        int index = int(i);
        m_items.emplace_back(
            &makeButton(item, rowColor(index, false), this, [this, index] { choose(index); }));
        makeLabel(item, options[i].text);
    }
}

void Dropdown::makeLabel(RectTransform& item, const std::string& text) const {
    RectTransform& labelRect = addFilling(gameObject().runtime(), "Item Label", item.transform());
    auto& label = labelRect.gameObject().addComponent<Text>();
    label.text = text;
    label.alignment = TextAnchor::MiddleLeft;
    // Leaves the pointer to the row's image, which the button sits beside.
    label.raycastTarget = false;
    label.color = textColor();
    if (const TextElement* caption = captionText.get()) {
        label.fontSize = int(std::lround(caption->pointSize()));
        label.alignment = caption->alignment;
        if (const auto* captionRect = caption->getComponent<RectTransform>())
            placeLikeCaption(labelRect, *captionRect);
    }
}

Color Dropdown::textColor() const {
    const TextElement* caption = captionText.get();
    return caption ? caption->color : Color::black();
}

Color Dropdown::rowColor(int index, bool highlighted) const {
    const Image* own = getComponent<Image>();
    Color base = own ? own->color : Color::white();
    // The highlight wins over the chosen tint. For a white dropdown with black text, a plain row
    // has channels of 1, the chosen one 0.85 and the highlighted one 0.7.
    float tint = highlighted ? kHighlightTint : index == m_value ? kChosenTint : 0.0f;
    Color text = textColor();
    return {base.r + (text.r - base.r) * tint, base.g + (text.g - base.g) * tint,
            base.b + (text.b - base.b) * tint, 1.0f};
}

void Dropdown::update() {
    // Does nothing while closed, since hide empties m_items.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Button* item = m_items[i].get();
        if (!item) continue;
        auto state = item->currentSelectionState();
        bool highlighted = state == SelectionState::Highlighted || state == SelectionState::Pressed;
        if (Image* image = item->getComponent<Image>()) image->color = rowColor(int(i), highlighted);
    }
}

void Dropdown::hide() {
    // Harmless when already closed: both references are empty then.
    for (Ref<GameObject>* part : {&m_list, &m_blocker}) {
        if (GameObject* object = part->get()) {
            object->setActive(false); // out of this frame's events already
            object->runtime().destroy(*object);
        }
        part->reset();
    }
    m_items.clear();
}

void Dropdown::choose(int index) {
    // Choosing the current option notifies nobody, but the list still closes. Otherwise listeners
    // run while the list is still open.
    setValue(index);
    hide();
}

} // namespace engine

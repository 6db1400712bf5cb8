/*
 * Maps a pointer position to a fraction of the range, that to a clamped value, and the value back
 * to anchors for the fill and handle. Code and drags both end in set(), which stores, redraws and
 * then notifies. Direction is applied both in updateDrag() and in updateVisuals(); the two must
 * agree, or the handle would leave the pointer.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

void Slider::reflect(Reflector<Slider>& r) {
    r.base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::m_minValue)
        .field("maxValue", &Slider::m_maxValue)
        .field("wholeNumbers", &Slider::m_wholeNumbers)
        .field("value", &Slider::m_value)
        .field("onValueChanged", &Slider::onValueChanged);
}

// A loaded value has not passed set(): 7 in a range of 0 to 1 becomes 1 here, without an event.
// The redraw is separate because set() returns early when nothing changes.
void Slider::onEnable() {
    set(m_value, false);
    updateVisuals();
}

float Slider::clampValue(float value) const {
    float clamped = value < m_minValue ? m_minValue : (value > m_maxValue ? m_maxValue : value);
    // Halves round to even.
    return m_wholeNumbers ? std::nearbyint(clamped) : clamped;
}

float Slider::value() const {
    // Rounds here too, as a loaded value can still be fractional before onEnable().
    return m_wholeNumbers ? std::nearbyint(m_value) : m_value;
}

void Slider::set(float value, bool notify) {
    float next = clampValue(value);
    // Compared after clamping and rounding, so a drag held past the end, or going from 2.6 to 3.2
    // in whole numbers, does not notify again.
    if (next == m_value) return;
    m_value = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(next);
}

void Slider::setMinValue(float value) {
    if (value == m_minValue) return;
    m_minValue = value;
    set(m_value, true);
    updateVisuals();
}

void Slider::setMaxValue(float value) {
    if (value == m_maxValue) return;
    m_maxValue = value;
    set(m_value, true);
    // Needed even if the value stays: with minimum 0, a value of 5 goes from half to a quarter
    // when the maximum rises from 10 to 20.
    updateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    if (value == m_wholeNumbers) return;
    m_wholeNumbers = value;
    set(m_value, true);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (std::abs(m_maxValue - m_minValue) < 1e-6f) return 0.0f;
    return math::inverseLerp(m_minValue, m_maxValue, value());
}

void Slider::setNormalizedValue(float value) {
    setValue(math::lerp(m_minValue, m_maxValue, value));
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::updateVisuals() {
    // Reversed, a fraction of 0.3 gives 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
    float shown = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 low(0.0f), high(1.0f);
        Image* image = fill->getComponent<Image>();
        // A filled image keeps full anchors and shows the unreversed fraction by its fill amount.
        if (image && image->type == Image::Type::Filled)
            image->setFillAmount(normalizedValue());
        else if (reversed())
            low[axis()] = shown;
        else
            high[axis()] = shown;
        fill->setAnchorMin(low);
        fill->setAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low(0.0f), high(1.0f);
        low[axis()] = high[axis()] = shown;
        handle->setAnchorMin(low);
        handle->setAnchorMax(high);
    }
}

void Slider::onPointerDown(PointerEventData& eventData) {
    if (!mayDrag()) return;
    Selectable::onPointerDown(eventData);
    // A slider follows the pointer from the first pixel.
    eventData.useDragThreshold = false;
    // Local points are measured from the pivot, so catching the handle beside it keeps that gap
    // during the drag instead of making the value jump. A press elsewhere has no offset and moves
    // the value at once.
    m_offset = Vector2(0.0f);
    Vector2 pressed = eventData.pointerPressRaycast.screenPosition;
    RectTransform* handle = handleRect.get();
    if (handle &&
        RectTransformUtility::rectangleContainsScreenPoint(*handle, pressed, eventData.pressEventCamera())) {
        RectTransformUtility::screenPointToLocalPointInRectangle(*handle, pressed,
                                                                 eventData.pressEventCamera(), m_offset);
    } else {
        updateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::onDrag(PointerEventData& eventData) {
    if (mayDrag()) updateDrag(eventData, eventData.pressEventCamera());
}

void Slider::updateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    RectTransform* area = moving ? moving->parentRect() : nullptr;
    if (!area) return;
    Rect bounds = area->rect();
    if (bounds.size()[axis()] <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*area, eventData.position, camera, local))
        return;
    // In an area 200 wide with x -100, a pointer at local x 50 and no offset gives 150 / 200 =
    // 0.75, or 0.25 when reversed.
    float along = math::clamp01((local - bounds.position() - m_offset)[axis()] / bounds.size()[axis()]);
    setNormalizedValue(reversed() ? 1.0f - along : along);
}

} // namespace engine

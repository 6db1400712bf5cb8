#pragma once
// A value between minValue and maxValue, rounded to whole numbers if asked, shown by a fill
// and a handle stretched along the slider's direction, and set by pressing and dragging.
// Setting it from code notifies onValueChanged when the stored value changes, as a drag
// does; so does narrowing the range so that the value moves. setValueWithoutNotify does not.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return m_minValue; }
    void setMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool value);

    float value() const;
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    // The value as a fraction of the range; 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float value);

    void onPointerDown(PointerEventData& eventData) override;
    void onDrag(PointerEventData& eventData) override;
    void onEnable() override;
    static void reflect(Reflector<Slider>& r);

private:
    void set(float value, bool notify);
    float clampValue(float value) const;
    void updateVisuals();
    void updateDrag(const PointerEventData& eventData, const Camera* camera);
    int axis() const;
    bool reversed() const;
    bool mayDrag() const { return isActiveAndEnabled() && isInteractable(); }

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Vector2 m_offset{0.0f}; // where on the handle the press caught it
};

} // namespace engine

/*
 * Moves and fades one line of text. Both animations work from the text's own rectangle and share
 * one helper; without a text they return an empty sequence, which DebugRenderer sees as inactive
 * and answers by destroying the line at once.
 */
#include "Utilities/DebugRendererTextElement.h"

#include "engine/scene/Fields.h"
#include "engine/ui/UiTweens.h"

namespace Vesk {

namespace {
constexpr float kSlide = 100.0f;
constexpr float kSeconds = 0.3f;

// Slides the line to x while its text fades to alpha, both at once.
engine::Sequence slide(engine::RectTransform& rect, engine::RichText& text, float x, float alpha) {
    return engine::Tween::sequence()
        .append(engine::tween::anchorPosX(rect, x, kSeconds))
        .join(engine::tween::fade(text, alpha, kSeconds))
        .setUpdate(true);
}
} // namespace

engine::RectTransform* DebugRendererTextElement::TextRect() const {
    return m_Text ? m_Text->rectTransform() : nullptr;
}

void DebugRendererTextElement::SetText(const std::string& text) {
    if (m_Text) m_Text->text = text;
}

void DebugRendererTextElement::SetColor(engine::Color color) {
    if (m_Text) m_Text->color = color;
}

engine::Sequence DebugRendererTextElement::AnimateEnter() {
    engine::RectTransform* rect = TextRect();
    if (!rect) return {};
    // The place the line was made at is the goal: made at x 0, it jumps to -100 and slides back to
    // 0.
    float madeAt = rect->anchoredPosition().x;
    rect->setAnchoredPosition({madeAt - kSlide, rect->anchoredPosition().y});
    return slide(*rect, *m_Text, madeAt, 1.0f);
}

engine::Sequence DebugRendererTextElement::AnimateExit() {
    engine::RectTransform* rect = TextRect();
    if (!rect) return {};
    // An entry still running would pull x the other way. Killed at x -40, the line leaves from
    // there and ends at 60.
    engine::Tween::kill(rect);
    return slide(*rect, *m_Text, rect->anchoredPosition().x + kSlide, 0.0f);
}

void DebugRendererTextElement::reflect(engine::Reflector<DebugRendererTextElement>& r) {
    r.field("m_Text", &DebugRendererTextElement::m_Text);
}

} // namespace Vesk

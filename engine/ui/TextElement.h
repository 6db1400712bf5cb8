#pragma once
// The text graphics' common part: the string, its alignment in the rectangle, and its rich
// text, split into runs of one size and colour.
//
// Rich text tags: <size=24> in pixels or <size=150%> of the element's size, <color=#RRGGBB>,
// <color=#RRGGBBAA> or <color=red> (red, green, blue, white, black, yellow, cyan, magenta,
// grey, orange), each closed by </size> or </color>. Tags nest; one left open runs to the
// end. A tag that is not one of these, or a closing tag with nothing open, is plain text.
// A run's alpha is its colour's times the element's, so fading the element fades every run.
// Marked text (an input method's composition in a field being edited) is drawn right after the
// text, in its own colour and as it stands: it is never rich text.
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextRun {
    std::string text;
    float fontSize = 0.0f;
    Color color;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> parseRichText(std::string_view text, float fontSize, const Color& color);

class TextElement : public Graphic {
public:
    std::string text;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    std::string markedText; // "" when none
    Color markedColor;

    float alpha() const { return color.a; }
    void setAlpha(float value) { color.a = value; }
    // The element's size in pixels, whatever its type.
    virtual float pointSize() const = 0;
    // The runs to draw, in order; without rich text, the whole string as one run; the marked
    // text last.
    std::vector<TextRun> runs() const;

    static void reflect(Reflector<TextElement>& r);

protected:
    TextElement() = default;
};

} // namespace engine

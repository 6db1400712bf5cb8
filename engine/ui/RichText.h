#pragma once
// The rich text element: a fractional font size.
#include "engine/ui/TextElement.h"

namespace engine {

class RichText : public TextElement {
public:
    float fontSize = 36.0f;

    float pointSize() const override { return fontSize; }
    static void reflect(Reflector<RichText>& r);
};

} // namespace engine

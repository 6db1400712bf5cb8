#pragma once
// The plain text element: a whole-pixel font size.
#include "engine/ui/TextElement.h"

namespace engine {

class Text : public TextElement {
public:
    int fontSize = 14;

    float pointSize() const override { return float(fontSize); }
    static void reflect(Reflector<Text>& r);
};

} // namespace engine

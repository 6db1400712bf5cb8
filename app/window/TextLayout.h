#pragma once
// Lays rich text out in a rectangle: runs of their own size and colour, words wrapped at
// the rectangle's width, lines broken at '\n', the block aligned as the element asks.
#include "app/window/Font.h"
#include "engine/render/Rect.h"
#include "engine/ui/TextElement.h"

#include <vector>

namespace app {

struct PlacedGlyph {
    const Font::Glyph* glyph;
    engine::Vector2 origin; // the pen on the baseline, in the rectangle's space
    float unitsPerPixel;    // the glyph's pixel offsets times this are in the rectangle's space
    engine::Color color;
};

// pixelsPerUnit: how many screen pixels one unit of the rectangle's space covers.
std::vector<PlacedGlyph> layoutText(Font& font, const std::vector<engine::TextRun>& runs,
                                    const engine::Rect& rect, engine::TextAnchor alignment,
                                    float pixelsPerUnit);

} // namespace app

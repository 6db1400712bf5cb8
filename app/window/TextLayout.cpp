/*
 * Lays runs of text out in a rectangle and returns where each visible glyph goes. The runs become
 * one list of characters, which is broken into lines word by word with a pen that starts each line
 * at 0; the lines are then aligned and stacked downwards, with y growing upwards. Positions are in
 * the rectangle's units, and nothing is clipped to it.
 */
#include "app/window/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kLargestRaster = 256; // pixels

struct Character {
    char32_t codepoint;
    std::size_t run;
};

struct Line {
    std::vector<std::pair<Character, float>> placed; // with the pen's x
    float width = 0.0f;
    float size = 0.0f; // the largest size on the line
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

} // namespace

std::vector<PlacedGlyph> layoutText(Font& font, const std::vector<engine::TextRun>& runs,
                                    const engine::Rect& rect, engine::TextAnchor alignment,
                                    float pixelsPerUnit) {
    std::vector<Character> text;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (std::size_t i = 0; i < runs[r].text.size();)
            text.push_back({nextCodepoint(runs[r].text, i), r});
    }
    auto advance = [&](std::size_t i) {
        // The next character counts only within the same run; 0 stands for none.
        char32_t next = i + 1 < text.size() && text[i + 1].run == text[i].run ? text[i + 1].codepoint : 0;
        return font.advance(text[i].codepoint, next) * runs[text[i].run].fontSize;
    };

    std::vector<Line> lines(1);
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = text[i].codepoint;
        if (c == U'\n') {
            // The line break lends its size to the line it ends, so that an empty line still has
            // height.
            lines.back().size = std::max(lines.back().size, runs[text[i].run].fontSize);
            lines.emplace_back();
            pen = 0.0f;
            ++i;
            continue;
        }
        // Words and runs of spaces are the pieces; a word moves to a new line when it would
        // cross the right edge, and one longer than the whole width stays where it starts.
        bool space = isSpace(c);
        std::size_t end = i + 1;
        float pieceWidth = advance(i);
        while (end < text.size() && text[end].codepoint != U'\n' && isSpace(text[end].codepoint) == space) {
            pieceWidth += advance(end);
            ++end;
        }
        // At width 100 with the pen at 60, a word of 45 wraps and one of 40 fits. Spaces never
        // wrap, and the small margin absorbs rounding.
        if (!space && pen > 0.0f && pen + pieceWidth > rect.width + 1e-3f) {
            lines.emplace_back();
            pen = 0.0f;
        }
        for (std::size_t k = i; k < end; ++k) {
            Line& line = lines.back();
            line.placed.push_back({text[k], pen});
            pen += advance(k);
            line.size = std::max(line.size, runs[text[k].run].fontSize);
            // Trailing spaces move the pen but not the width, so they do not shift centred or
            // right-aligned lines.
            if (!isSpace(text[k].codepoint)) line.width = pen;
        }
        i = end;
    }

    const Font::Metrics& m = font.metrics();
    // For a font size of 1; the descent is taken as negative below the baseline.
    float lineHeight = m.ascent - m.descent + m.lineGap;
    float total = 0.0f;
    for (const Line& line : lines)
        total += line.size * lineHeight;

    // The anchors count row by row from the top left: 5 is column 2, row 1, the middle right.
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float top = rect.y + rect.height;
    // In a rectangle from 0 to 100, a text 40 high starts at 70 and ends at 30.
    if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) top = rect.y + total;

    std::vector<PlacedGlyph> glyphs;
    for (const Line& line : lines) {
        float baseline = top - line.size * m.ascent;
        top -= line.size * lineHeight;
        float left = rect.x;
        if (column == 1) left = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) left = rect.x + rect.width - line.width;
        for (const auto& [character, x] : line.placed) {
            const engine::TextRun& run = runs[character.run];
            // Very large text is rasterised smaller and scaled up, so that one glyph never fills the atlas.
            int pixels = std::clamp(int(std::lround(run.fontSize * pixelsPerUnit)), 1, kLargestRaster);
            const Font::Glyph& glyph = font.glyph(character.codepoint, pixels);
            if (!glyph.visible) continue;
            // Scales the raster back to the font size: size 300 at 2 pixels per unit is held to
            // 256 pixels and drawn at 300 / 256. The glyph is pointed to, not copied.
            glyphs.push_back({&glyph, {left + x, baseline}, run.fontSize / float(pixels), run.color});
        }
    }
    return glyphs;
}

} // namespace app

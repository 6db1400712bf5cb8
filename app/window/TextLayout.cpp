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

// The runs' text, a codepoint at a time, each with its run.
struct Characters {
    Font& font;
    const std::vector<engine::TextRun>& runs;
    std::vector<Character> text;

    Characters(Font& f, const std::vector<engine::TextRun>& textRuns) : font(f), runs(textRuns) {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            for (std::size_t i = 0; i < runs[r].text.size();)
                text.push_back({nextCodepoint(runs[r].text, i), r});
        }
    }
    float size(std::size_t i) const { return runs[text[i].run].fontSize; }
    // Kerned against the next character of the same run.
    float advance(std::size_t i) const {
        char32_t next = i + 1 < text.size() && text[i + 1].run == text[i].run ? text[i + 1].codepoint : 0;
        return font.advance(text[i].codepoint, next) * size(i);
    }
    // The end of the word or the run of spaces that starts at i, and its width.
    std::size_t pieceEnd(std::size_t i, float& width) const {
        bool space = isSpace(text[i].codepoint);
        std::size_t end = i + 1;
        width = advance(i);
        while (end < text.size() && text[end].codepoint != U'\n' && isSpace(text[end].codepoint) == space) {
            width += advance(end);
            ++end;
        }
        return end;
    }
};

// Lines broken at '\n' and wrapped at width. Words and runs of spaces are the pieces; a word
// moves to a new line when it would cross the right edge, and one longer than the whole
// width stays where it starts.
std::vector<Line> wrap(const Characters& c, float width) {
    std::vector<Line> lines(1);
    float pen = 0.0f;
    for (std::size_t i = 0; i < c.text.size();) {
        if (c.text[i].codepoint == U'\n') {
            lines.back().size = std::max(lines.back().size, c.size(i));
            lines.emplace_back();
            pen = 0.0f;
            ++i;
            continue;
        }
        float pieceWidth = 0.0f;
        std::size_t end = c.pieceEnd(i, pieceWidth);
        if (!isSpace(c.text[i].codepoint) && pen > 0.0f && pen + pieceWidth > width + 1e-3f) {
            lines.emplace_back();
            pen = 0.0f;
        }
        for (std::size_t k = i; k < end; ++k) {
            Line& line = lines.back();
            line.placed.push_back({c.text[k], pen});
            pen += c.advance(k);
            line.size = std::max(line.size, c.size(k));
            if (!isSpace(c.text[k].codepoint)) line.width = pen;
        }
        i = end;
    }
    return lines;
}

// The top of the block in the rectangle, for the alignment's row.
float blockTop(const std::vector<Line>& lines, float lineHeight, const engine::Rect& rect, int row) {
    float total = 0.0f;
    for (const Line& line : lines)
        total += line.size * lineHeight;
    if (row == 1) return rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) return rect.y + total;
    return rect.y + rect.height;
}

// The left end of the line in the rectangle, for the alignment's column.
float lineLeft(const Line& line, const engine::Rect& rect, int column) {
    if (column == 1) return rect.x + (rect.width - line.width) * 0.5f;
    if (column == 2) return rect.x + rect.width - line.width;
    return rect.x;
}

} // namespace

std::vector<PlacedGlyph> layoutText(Font& font, const std::vector<engine::TextRun>& runs,
                                    const engine::Rect& rect, engine::TextAnchor alignment,
                                    float pixelsPerUnit) {
    const std::vector<Line> lines = wrap(Characters(font, runs), rect.width);
    const Font::Metrics& m = font.metrics();
    float lineHeight = m.ascent - m.descent + m.lineGap;
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float top = blockTop(lines, lineHeight, rect, row);

    std::vector<PlacedGlyph> glyphs;
    for (const Line& line : lines) {
        float baseline = top - line.size * m.ascent;
        top -= line.size * lineHeight;
        float left = lineLeft(line, rect, column);
        for (const auto& [character, x] : line.placed) {
            const engine::TextRun& run = runs[character.run];
            // Very large text is rasterised smaller and scaled up, so that one glyph never fills the atlas.
            int pixels = std::clamp(int(std::lround(run.fontSize * pixelsPerUnit)), 1, kLargestRaster);
            const Font::Glyph& glyph = font.glyph(character.codepoint, pixels);
            if (!glyph.visible) continue;
            glyphs.push_back({&glyph, {left + x, baseline}, run.fontSize / float(pixels), run.color});
        }
    }
    return glyphs;
}

} // namespace app

/*
 * Checks how marked-up text becomes runs, each a stretch of text with one size and colour. A table
 * feeds strings straight to the parser; the second test goes through the text elements, whose
 * alpha and rich text switch also shape the runs.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace engine {
// Googletest finds this by argument-dependent lookup, so it has to stand in TextRun's own
// namespace to be used in failure messages.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{\"" << run.text << "\", " << run.fontSize << ", [" << run.color.r << " " << run.color.g << " "
         << run.color.b << " " << run.color.a << "]}";
}
} // namespace engine

TEST(RichText, TagsSplitTheTextIntoRuns) {
    const Color white{1, 1, 1, 1};
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", 20, white}}},
        {"", {}},
        {"a <size=30>big</size> b", {{"a ", 20, white}, {"big", 30, white}, {" b", 20, white}}},
        {"<size=50%>half</size>", {{"half", 10, white}}},
        {"<color=#FF000080>see</color>through",
         {{"see", 20, {1, 0, 0, 128.0f / 255.0f}}, {"through", 20, white}}},
        {"<color=red><size=40>R</size>r</color>", {{"R", 40, red}, {"r", 20, red}}},
        {"<COLOR=\"Red\">x</COLOR>", {{"x", 20, red}}},
        {"open <size=30>to the end", {{"open ", 20, white}, {"to the end", 30, white}}},
        // Anything else stays text, in the style around it.
        {"<b>bold</b>", {{"<b>bold</b>", 20, white}}},
        {"1 < 2 </size> <size=x>", {{"1 < 2 </size> <size=x>", 20, white}}},
        {"<color=#12345>odd</color>", {{"<color=#12345>odd</color>", 20, white}}},
        {"<size=-3>neg", {{"<size=-3>neg", 20, white}}},
        {"<size=30>a</size><size=30>b</size>", {{"ab", 30, white}}},
        {"unclosed <size=30", {{"unclosed <size=30", 20, white}}},
    };
    // The parser starts from size 20 and white: 50% gives 10, a hex alpha of 80 gives 128/255, and
    // neighbours of equal style merge into one run, as "ab" does.
    for (const Case& c : cases)
        EXPECT_EQ(parseRichText(c.text, 20, white), c.runs) << c.text;
}

TEST(RichText, TheElementsAlphaFadesEveryRun) {
    RichText text;
    text.text = "<color=#00FF00>g</color>w";
    text.fontSize = 12.5f;
    text.setAlpha(0.5f);
    EXPECT_EQ(text.runs(),
              (std::vector<TextRun>{{"g", 12.5f, {0, 1, 0, 0.5f}}, {"w", 12.5f, {1, 1, 1, 0.5f}}}));

    Text plain;
    plain.text = "<size=30>as is</size>";
    // With tags off the whole string is one run, at the default size of 14.
    plain.supportRichText = false;
    EXPECT_EQ(plain.runs(), (std::vector<TextRun>{{"<size=30>as is</size>", 14, Color::white()}}));
}

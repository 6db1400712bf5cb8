/*
 * Splits a string with size and colour tags into runs of one style, and builds the list of runs an
 * element draws. parseRichText looks for each '<' and hands what stands before the next '>' to a
 * StyleStack, which pushes or pops a style, or refuses the tag and so leaves it as text. Sizes and
 * colours have separate stacks, so their tags may close in either order. TextElement::runs starts
 * the parse from the element's own size and colour, then appends the marked text.
 */
#include "engine/ui/TextElement.h"

#include "engine/scene/Fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

// tolower is undefined for negative values, which bytes above 127 would be where char is signed;
// hence the casts.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Needs both quotes. The length check keeps a lone quote, which is front and back at once, from
// giving a negative length.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> parseColor(std::string_view value) {
    value = unquoted(value);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque because the six-digit form fills three channels only: #FF8000 gives
        // 1, 0.502, 0, 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            unsigned byte = 0;
            const char* first = hex.data() + 2 * i;
            auto [end, error] = std::from_chars(first, first + 2, byte, 16);
            // from_chars stops quietly at the first character that is not a hex digit, so the end
            // is checked too: 1G would otherwise read as 1.
            if (error != std::errc() || end != first + 2) return std::nullopt;
            channels[i] = float(byte) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static const std::pair<std::string_view, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},   {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
    };
    for (const auto& [name, color] : kNames) {
        if (equalsIgnoringCase(name, value)) return color;
    }
    return std::nullopt;
}

std::optional<float> parseSize(std::string_view value, float base) {
    value = unquoted(value);
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check refuses trailing characters, as in 20px; the negated comparison refuses
    // negatives and the NaN that from_chars can read.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !(number >= 0.0f)) {
        return std::nullopt;
    }
    // The base is the element's size, not the enclosing tag's: with a base of 36, 150% gives 54 at
    // any depth.
    return percent ? base * number / 100.0f : number;
}

// The styles open at a point of the text; the first entry of each is the element's own.
struct StyleStack {
    // Neither stack may be empty, since emit reads back() unchecked; parseRichText seeds both and
    // pop leaves the first entry.
    std::vector<float> sizes;
    std::vector<Color> colors;

    // Applies one tag's body ("size=20", "/color"); false if it is not a tag we know.
    bool apply(std::string_view tag, float base) {
        if (!tag.empty() && tag[0] == '/') {
            tag.remove_prefix(1);
            if (equalsIgnoringCase(tag, "size")) return pop(sizes);
            if (equalsIgnoringCase(tag, "color")) return pop(colors);
            return false;
        }
        std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view name = tag.substr(0, equals), value = tag.substr(equals + 1);
        if (equalsIgnoringCase(name, "size")) {
            std::optional<float> size = parseSize(value, base);
            if (size) sizes.push_back(*size);
            return size.has_value();
        }
        if (equalsIgnoringCase(name, "color")) {
            std::optional<Color> color = parseColor(value);
            if (color) colors.push_back(*color);
            return color.has_value();
        }
        return false;
    }

    template <class V> static bool pop(std::vector<V>& stack) {
        // The first entry is no tag's, so a closing tag with nothing open is refused.
        if (stack.size() < 2) return false;
        stack.pop_back();
        return true;
    }
};

} // namespace

std::vector<TextRun> parseRichText(std::string_view text, float fontSize, const Color& color) {
    StyleStack styles{{fontSize}, {color}};
    std::vector<TextRun> runs;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        float size = styles.sizes.back();
        Color runColor = styles.colors.back();
        // The element's own colour already carries its alpha, so only a tag's colour is scaled:
        // 0.5 in the tag and 0.5 in the element give 0.25.
        if (styles.colors.size() > 1) runColor.a *= color.a;
        if (!runs.empty() && runs.back().fontSize == size && runs.back().color == runColor) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), size, runColor});
        }
    };
    std::size_t start = 0;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        std::size_t close = text.find('>', open);
        // With no '>' left, no later '<' can form a tag either; the rest goes out as text after
        // the loop.
        if (close == std::string_view::npos) break;
        // Pieces of one style merge, so a tag that turns out to be text joins its neighbours.
        emit(text.substr(start, open - start));
        // The text before the tag has gone out in the old style. If the tag is refused, start
        // stays on its '<', so its characters join the next piece, and the search goes on one
        // character later, finding a tag nested in the refused one.
        start = open;
        if (styles.apply(text.substr(open + 1, close - open - 1), fontSize)) {
            start = close + 1;
            open = close;
        }
    }
    emit(text.substr(start));
    return runs;
}

void TextElement::reflect(Reflector<TextElement>& r) {
    r.base<Graphic>()
        .field("text", &TextElement::text)
        .field("alignment", &TextElement::alignment)
        .field("supportRichText", &TextElement::supportRichText);
}

std::vector<TextRun> TextElement::runs() const {
    std::vector<TextRun> all;
    if (supportRichText) {
        all = parseRichText(text, pointSize(), color);
    } else if (!text.empty()) {
        all.push_back({text, pointSize(), color});
    }
    if (!markedText.empty()) {
        Color marked = markedColor;
        marked.a *= color.a;
        all.push_back({markedText, pointSize(), marked});
    }
    return all;
}

} // namespace engine

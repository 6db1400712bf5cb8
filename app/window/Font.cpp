/*
 * Turns UTF-8 text into glyph images in one atlas texture. A caller splits the text with
 * nextCodepoint, asks for each codepoint's glyph at a pixel size, and moves its pen by the
 * advance. Glyphs are packed left to right in rows, and a map remembers each result, including the
 * empty ones. When no room is left, a flag stops further rasterising until beginFrame clears both
 * map and texture, so beginFrame has to come before the frame's first glyph.
 */
#include "app/window/Font.h"

#include "engine/core/Log.h"

#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace app {

// Defined here so that the header does not need to include stb_truetype.
struct Font::Info {
    stbtt_fontinfo font;
};

// Needs i below the text's size, as the first byte is read unchecked. The bytes E2 82 AC show the
// path: E2 announces two more bytes and leaves 2, 82 makes it 0x82, and AC makes it 0x20AC, the
// euro sign.
char32_t nextCodepoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // A stray continuation byte or one from 0xF8 up. The position has already moved past it, so a
    // caller's loop still advances.
    if (extra < 0) return 0xFFFD;
    char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts with it: C3 41 reads as
        // U+FFFD and then "A".
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        codepoint = (codepoint << 6) | (byte(i++) & 0x3F);
    }
    return codepoint;
}

Font::Font(const std::string& file) : m_info(std::make_unique<Info>()), m_texture(GlObject::texture()) {
    std::ifstream in(file, std::ios::binary);
    m_data.assign(std::istreambuf_iterator<char>(in), {});
    // stb_truetype keeps a pointer into the file's bytes instead of copying them, so m_data must
    // stay unchanged for as long as m_info is used.
    m_loaded = !m_data.empty() && stbtt_InitFont(&m_info->font, m_data.data(), 0) != 0;
    if (!m_loaded) {
        engine::Log::error(fmt::format("The interface font could not be read ({}); text is not drawn", file));
    } else {
        m_unitScale = stbtt_ScaleForMappingEmToPixels(&m_info->font, 1.0f);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&m_info->font, &ascent, &descent, &gap);
        m_metrics = {float(ascent) * m_unitScale, float(descent) * m_unitScale, float(gap) * m_unitScale};
    }
    // Also done when the font failed to load, so the texture has storage either way.
    clearAtlas();
}

Font::~Font() = default;

void Font::clearAtlas() {
    m_glyphs.clear();
    m_penX = m_penY = m_rowHeight = 0;
    m_full = false;
    // Zero coverage everywhere, which keeps the gaps between glyphs transparent.
    std::vector<unsigned char> empty(std::size_t(m_size) * std::size_t(m_size), 0);
    glBindTexture(GL_TEXTURE_2D, m_texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_size, m_size, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Read as white with the coverage for alpha, so text draws like any image.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

void Font::beginFrame() {
    // Clearing waits for the start of a frame because glyphs already handed out hold coordinates
    // into the old atlas, and references to them die with the map.
    if (m_full) clearAtlas();
}

float Font::advance(char32_t codepoint, char32_t next) const {
    if (!m_loaded) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_info->font, int(codepoint), &advance, &bearing);
    // A next codepoint of 0 means there is none, so no kerning is added.
    int kern = next ? stbtt_GetCodepointKernAdvance(&m_info->font, int(codepoint), int(next)) : 0;
    return float(advance + kern) * m_unitScale;
}

// Size is part of the key, so a letter at 12 and at 24 pixels takes two places in the atlas. The
// reference stays valid until the atlas is cleared.
const Font::Glyph& Font::glyph(char32_t codepoint, int pixelSize) {
    auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Glyph glyph;
    if (m_loaded && !m_full) {
        float scale = m_unitScale * float(pixelSize);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&m_info->font, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            // Shelves, one pixel apart so that filtering never bleeds between glyphs.
            if (m_penX + w + 1 > m_size) {
                // The row is full: a new one starts above its tallest glyph.
                m_penX = 0;
                m_penY += m_rowHeight + 1;
                m_rowHeight = 0;
            }
            if (m_penY + h + 1 > m_size || w + 1 > m_size) {
                m_full = true; // drawn from a fresh atlas next frame
                // Stores an invisible glyph under the key, so later requests this frame return at
                // the lookup.
                return m_glyphs[key];
            }
            std::vector<unsigned char> bitmap(std::size_t(w) * std::size_t(h));
            stbtt_MakeCodepointBitmap(&m_info->font, bitmap.data(), w, h, w, scale, scale, int(codepoint));
            // Rows go in bottom first, as every texture here.
            std::vector<unsigned char> flipped(bitmap.size());
            for (int row = 0; row < h; ++row)
                std::copy_n(&bitmap[std::size_t(h - 1 - row) * std::size_t(w)], w,
                            &flipped[std::size_t(row) * std::size_t(w)]);
            glBindTexture(GL_TEXTURE_2D, m_texture.id());
            // Rows are w bytes long without padding. With OpenGL's default alignment of 4, a glyph
            // 5 pixels wide would be read as if its rows took 8 bytes.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, m_penX, m_penY, w, h, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
            float size = float(m_size);
            // stb_truetype measures y downwards, so the box is negated and its ends swapped: y
            // from -10 to 2 becomes -2 to 10, two pixels below the baseline and ten above.
            glyph = {float(m_penX) / size,
                     float(m_penY) / size,
                     float(m_penX + w) / size,
                     float(m_penY + h) / size,
                     x0,
                     -y1,
                     x1,
                     -y0,
                     true};
            m_penX += w + 1;
            m_rowHeight = std::max(m_rowHeight, h);
        }
    }
    return m_glyphs.emplace(key, glyph).first->second;
}

} // namespace app

#pragma once
// The interface font, DejaVu Sans, through stb_truetype. Glyphs are rasterised on first use,
// per pixel size, into one atlas texture whose red channel is the coverage.
#include "app/window/GlObjects.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Font {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // in the atlas
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // pixels from the pen on the baseline, y up
        bool visible = false;                 // false for spaces and glyphs that did not fit
    };
    struct Metrics {
        float ascent, descent, lineGap; // at one unit of size; descent is negative
    };

    // A missing font file logs one error; text then draws nothing.
    explicit Font(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return m_loaded; }
    const Metrics& metrics() const { return m_metrics; }
    // How far the pen moves after the codepoint, at one unit of size, with kerning to the next.
    float advance(char32_t codepoint, char32_t next) const;
    // The glyph rasterised at a pixel size.
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    GLuint texture() const { return m_texture.id(); }
    // Once a frame, before any glyph: starts the atlas afresh if it filled up last frame.
    void beginFrame();

private:
    void clearAtlas();

    bool m_loaded = false;
    std::vector<unsigned char> m_data;
    struct Info;
    std::unique_ptr<Info> m_info;
    float m_unitScale = 0.0f; // font units to one unit of size
    Metrics m_metrics{0.8f, -0.2f, 0.0f};
    std::map<std::pair<char32_t, int>, Glyph> m_glyphs;
    GlObject m_texture;
    int m_size = 1024;
    int m_penX = 0, m_penY = 0, m_rowHeight = 0;
    bool m_full = false;
};

// The next codepoint of UTF-8 text from position i, which moves past it; a broken byte reads as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& i);

} // namespace app

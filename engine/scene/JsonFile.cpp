/*
 * Reads a JSON file into a document, in up to two passes over the same text. readJsonFile() loads
 * the text under the size cap and gives it to FastReader, which returns either a whole document or
 * nothing. On nothing, the library parses the text again and drives DocumentBuilder, which builds
 * the document or throws a LoadError naming the place. The two must agree on the values they
 * build, or a file would read differently depending on the path taken.
 */
#include "engine/scene/JsonFile.h"

#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Drops the library's bracketed tag: "[json.exception.out_of_range.406] number overflow" leaves
// "number overflow". A text without one passes unchanged.
std::string withoutPrefix(std::string reason) {
    if (auto colon = reason.rfind("] "); colon != std::string::npos) reason = reason.substr(colon + 2);
    return reason;
}

// byte counts from 1, as the library reports it, so the character meant is at byte - 1. For "{", a
// line feed, two spaces and "x", byte 5 gives offset 4, and the count ends at 2:3. Columns count
// bytes, not characters.
std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t offset = std::min<std::size_t>(byte > 0 ? byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("{}:{}", line, column);
}

// Asks for the size first, so a file past the cap is refused before it is read into memory; one of
// exactly the cap passes. The error_code form keeps a missing file from throwing the file system's
// own exception in place of a LoadError.
std::string readText(const std::filesystem::path& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw LoadError(fmt::format("{}: cannot open the file: {}", file.string(), error.message()));
    if (size > kMaxDataFileBytes) {
        throw LoadError(
            fmt::format("{}: the file is larger than {} bytes", file.string(), kMaxDataFileBytes));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(fmt::format("{}: cannot open the file", file.string()));
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Builds the document as it is read, one step per token: the library's callback parser
// rescans the enclosing list each time an object inside it closes, which made a file of a
// million small objects take minutes.
class DocumentBuilder {
public:
    DocumentBuilder(const std::filesystem::path& file, const std::string& text)
        : m_file(file), m_text(text) {}

    Json take() { return std::move(m_root); }

    bool null() { return add(Json()); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(value); }
    bool string(Json::string_t& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        m_key = name;
        return true;
    }

    // Throws rather than returning false, so readJsonFile() needs no check of the parser's result.
    // Syntax errors carry a position; a number out of range comes as another exception type, and
    // is placed by the last key read instead.
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        std::string reason = e.what();
        if (dynamic_cast<const Json::parse_error*>(&e)) {
            if (auto colon = reason.rfind(": "); colon != std::string::npos)
                reason = reason.substr(colon + 2);
            throw LoadError(fmt::format("{}:{}: malformed JSON: {}", m_file.string(),
                                        lineAndColumn(m_text, byte), reason));
        }
        throw LoadError(fmt::format("{}, field '{}': {}", m_file.string(), m_key, withoutPrefix(reason)));
    }

private:
    // The slot a new value goes to: the root, the open list's end, or the open object's key.
    Json* slot() {
        if (m_open.empty()) return &m_root;
        Json& parent = *m_open.back();
        if (parent.is_array()) return &parent.emplace_back();
        return &parent[m_key];
    }
    bool add(Json value) {
        *slot() = std::move(value);
        return true;
    }
    bool open(Json container) {
        // Open containers are counted as in FastReader::object() and array(): 128 levels pass and
        // the 129th is refused.
        if (m_open.size() >= std::size_t(kMaxJsonDepth)) {
            throw LoadError(fmt::format("{}: nested deeper than {} levels", m_file.string(), kMaxJsonDepth));
        }
        Json* at = slot();
        *at = std::move(container);
        // The pointer stays good while the container is open: its parent gets no new element until
        // this one closes, so the parent's storage does not move.
        m_open.push_back(at);
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }

    const std::filesystem::path& m_file;
    const std::string& m_text;
    Json m_root;
    std::vector<Json*> m_open; // the containers being filled, outermost first
    std::string m_key;         // the last key read, to name where a number overflows
};

// Reads well-formed data several times faster than the library's parser (its number parsing
// and token copies were most of a scene's load). It builds the very document the library
// would, and gives up at anything it does not take exactly as the library does (a syntax
// error, nesting past the cap, a number it cannot hold, a bad escape or UTF-8), so those
// files are read again by the library, which says what is wrong in its own words.
class FastReader {
public:
    explicit FastReader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    // Success needs the text used up: anything but white space after the root, as in "{} x", sends
    // the file to the library.
    std::optional<Json> read() {
        Json root;
        if (!value(root, 0)) return std::nullopt;
        skipSpace();
        if (m_at != m_end) return std::nullopt;
        return root;
    }

private:
    void skipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }
    bool take(char c) {
        skipSpace();
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }
    // Skips no white space first, unlike take(), since escape() uses it inside a string, where a
    // space counts.
    bool word(std::string_view w) {
        if (std::size_t(m_end - m_at) < w.size() || std::string_view(m_at, w.size()) != w) return false;
        m_at += w.size();
        return true;
    }

    // depth: the containers open around the value.
    bool value(Json& out, int depth) {
        skipSpace();
        if (m_at == m_end) return false;
        switch (*m_at) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            std::string text;
            if (!string(text)) return false;
            out = std::move(text);
            return true;
        }
        // out is set before the word is checked; on a mismatch the false climbs to read(), which
        // drops the whole document.
        case 't':
            out = true;
            return word("true");
        case 'f':
            out = false;
            return word("false");
        case 'n':
            out = nullptr;
            return word("null");
        default:
            return number(out);
        }
    }

    bool object(Json& out, int depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++m_at;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (take('}')) return true;
        do {
            skipSpace();
            std::string key;
            // A key must follow each comma, so a trailing one, as in {"a": 1,}, is refused.
            if (m_at == m_end || *m_at != '"' || !string(key) || !take(':')) return false;
            if (!value(members[std::move(key)], depth + 1)) return false; // a repeated key: the last wins
        } while (take(','));
        return take('}');
    }

    bool array(Json& out, int depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++m_at;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (take(']')) return true;
        do {
            // items gets no other element while this one is read, so the reference from
            // emplace_back() holds through the recursion.
            if (!value(items.emplace_back(), depth + 1)) return false;
        } while (take(','));
        return take(']');
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as the library types it: a whole number
    // without sign is unsigned, with one signed, anything else a double.
    bool number(Json& out) {
        const char* start = m_at;
        const char* p = m_at;
        auto digits = [&] {
            const char* first = p;
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
            return p != first;
        };
        if (p != m_end && *p == '-') ++p;
        // A leading zero stands alone: for 012 the number ends after the 0, and the caller then
        // fails on the 1 left over.
        if (p != m_end && *p == '0')
            ++p;
        else if (!digits())
            return false;
        bool whole = true;
        if (p != m_end && *p == '.') {
            ++p;
            if (!digits()) return false;
            whole = false;
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != m_end && (*p == '+' || *p == '-')) ++p;
            if (!digits()) return false;
            whole = false;
        }
        m_at = p;
        // Out of range (a whole number past 64 bits, a double past its limits) is the library's to read.
        if (whole && *start == '-') return parsed<Json::number_integer_t>(out, start, p);
        // So 7 is kept unsigned, -7 signed, and 7.0 or 7e0 as a double.
        if (whole) return parsed<Json::number_unsigned_t>(out, start, p);
        return parsed<Json::number_float_t>(out, start, p);
    }
    template <class N> static bool parsed(Json& out, const char* first, const char* last) {
        N n{};
        auto [end, error] = std::from_chars(first, last, n);
        // from_chars() must use the whole token; a value out of range, such as
        // 18446744073709551616 for 64 bits unsigned, comes back as an error.
        if (error != std::errc() || end != last) return false;
        out = n;
        return true;
    }

    // Starts on the opening quote and ends past the closing one. Plain ASCII is copied a run at a
    // time; only a quote, a backslash, a control character or a byte from 0x80 up ends a run.
    bool string(std::string& out) {
        ++m_at;
        for (;;) {
            const char* run = m_at;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\' &&
                   static_cast<unsigned char>(*m_at) >= 0x20 && static_cast<unsigned char>(*m_at) < 0x80)
                ++m_at;
            out.append(run, m_at);
            if (m_at == m_end) return false;
            unsigned char c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20) return false;
            if (!(c == '\\' ? escape(out) : utf8(out))) return false;
        }
    }

    bool escape(std::string& out) {
        if (++m_at == m_end) return false;
        char c = *m_at++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        unsigned code = 0;
        if (!hex(code)) return false;
        // A low surrogate may only follow a high one, and the next block reads that pair itself.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!word("\\u") || !hex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        // Written as UTF-8, six bits to each trailing byte: U+00E9 becomes 0xC0 | 3 and 0x80 |
        // 0x29, the bytes C3 A9.
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        return true;
    }
    bool hex(unsigned& code) {
        if (m_end - m_at < 4) return false;
        auto [end, error] = std::from_chars(m_at, m_at + 4, code, 16);
        // from_chars() stops early at a character that is no digit, as at the G of 12G4, hence the
        // check that all four were used.
        if (error != std::errc() || end != m_at + 4) return false;
        m_at = end;
        return true;
    }

    // One multi-byte character, well formed (no overlong form, no surrogate, at most U+10FFFF).
    bool utf8(std::string& out) {
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(m_at[i]); };
        unsigned char lead = byte(0);
        // C0 and C1 could only start overlong forms, and F5 and up lie past U+10FFFF, so they get
        // length 0, as does a stray trailing byte.
        std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        if (length == 0 || std::size_t(m_end - m_at) < length) return false;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        // After E0 and F0 a lower second byte would be an overlong form, after ED a higher one a
        // surrogate, after F4 a higher one a value past U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (byte(1) < low || byte(1) > high) return false;
        for (std::size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        out.append(m_at, length);
        m_at += length;
        return true;
    }

    const char* m_at;
    const char* m_end;
};

} // namespace

bool fileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

Json readJsonFile(const std::filesystem::path& file) {
    std::string text = readText(file);
    if (std::optional<Json> json = FastReader(text).read()) return std::move(*json);
    // builder keeps references to file and text, so both must outlive it. Its callbacks return
    // true or throw, so the result of sax_parse() carries nothing more.
    DocumentBuilder builder(file, text);
    Json::sax_parse(text, &builder);
    return builder.take();
}

} // namespace engine

#include "engine/scene/JsonFile.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::string withoutPrefix(std::string reason) {
    if (auto colon = reason.rfind("] "); colon != std::string::npos) reason = reason.substr(colon + 2);
    return reason;
}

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
    DocumentBuilder(const std::filesystem::path& file, const std::string& text) : m_file(file), m_text(text) {}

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

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        std::string reason = e.what();
        if (dynamic_cast<const Json::parse_error*>(&e)) {
            if (auto colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
            throw LoadError(fmt::format("{}:{}: malformed JSON: {}", m_file.string(), lineAndColumn(m_text, byte),
                                        reason));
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
        if (m_open.size() >= std::size_t(kMaxJsonDepth)) {
            throw LoadError(fmt::format("{}: nested deeper than {} levels", m_file.string(), kMaxJsonDepth));
        }
        Json* at = slot();
        *at = std::move(container);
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

} // namespace

bool fileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

Json readJsonFile(const std::filesystem::path& file) {
    std::string text = readText(file);
    DocumentBuilder builder(file, text);
    Json::sax_parse(text, &builder);
    return builder.take();
}

} // namespace engine

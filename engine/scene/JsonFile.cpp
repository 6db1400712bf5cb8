/*
 * Reads a data file whole, parses it and turns each kind of failure into a LoadError that says
 * where it happened. The parser's callback enforces the depth limit and remembers the latest key,
 * which the handlers use when the library gives no position.
 */
#include "engine/scene/JsonFile.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Keeps what follows the last "] ", which drops the library's bracketed exception tag; text
// without one comes back unchanged.
std::string withoutPrefix(std::string reason) {
    if (auto colon = reason.rfind("] "); colon != std::string::npos) reason = reason.substr(colon + 2);
    return reason;
}

// byte counts from 1, so the characters before it are walked: byte 4 of "a\nbc" walks three and
// gives 2:2. Zero gives 1:1, and a position past the end is clamped to the text's size. Columns
// count bytes, not characters.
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

} // namespace

bool fileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

Json readJsonFile(const std::filesystem::path& file) {
    std::string text = readText(file);
    std::string key; // the last key read, to name where a number overflows
    auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kMaxJsonDepth) {
            throw LoadError(fmt::format("{}: nested deeper than {} levels", file.string(), kMaxJsonDepth));
        }
        if (event == Json::parse_event_t::key) key = parsed.get<std::string>();
        return true;
    };
    // parse_error derives from Json::exception, so its handler has to come first or syntax errors
    // would lose their position.
    try {
        return Json::parse(text, watch);
    } catch (const Json::parse_error& e) {
        std::string reason = e.what();
        if (auto colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        throw LoadError(
            fmt::format("{}:{}: malformed JSON: {}", file.string(), lineAndColumn(text, e.byte), reason));
    } catch (const Json::exception& e) {
        throw LoadError(fmt::format("{}, field '{}': {}", file.string(), key, withoutPrefix(e.what())));
    }
}

} // namespace engine

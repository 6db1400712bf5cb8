/*
 * Keeps preferences in a map in memory, loaded once from a JSON file when the store is built.
 * Reads are answered from the map; a change updates it, turns the whole map into text and hands
 * that to the FileWriter. Loading tries a normal parse first and falls back to going line by line,
 * and both paths end in readEntry(), which checks each value against its section. The static
 * PlayerPrefs calls at the end forward to the current runtime's store.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// contents() and readEntry() spell out the same names, so a new kind has to be added in all three
// places.
constexpr const char* kSections[] = {"ints", "floats", "strings"};

} // namespace

// The writer is kept by reference and must outlive the store.
PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file, FileWriter& writer)
    : m_file(std::move(file)), m_writer(writer) {
    read();
}

void PlayerPrefsStore::read() {
    FileRead file = readFile(m_file, kMaxPrefsBytes);
    if (file.kind == FileRead::Missing) return; // no preferences yet
    if (file.kind == FileRead::Unreadable) {
        // From here on changes live in memory alone, since write() and set() test this flag before
        // they hand anything over.
        m_readOnly = true;
        Log::warning(fmt::format("{}: is not a readable file ({}); preferences start empty and the file is "
                                 "never overwritten",
                                 m_file.string(), file.why));
        return;
    }
    if (file.kind == FileRead::TooLarge)
        return keepDamagedCopy(fmt::format("larger than {} bytes", kMaxPrefsBytes));
    // With exceptions off, a failed parse gives a discarded value. That is not an object, so it
    // takes the salvaging path, as does valid JSON of another type, such as an array.
    json data = json::parse(file.bytes, nullptr, false);
    if (data.is_object()) {
        for (auto& [section, entries] : data.items())
            readSection(section, entries);
    } else {
        readSalvaging(file.bytes);
    }
    // Set when anything was dropped on the way; the entries that passed stay in the map.
    if (m_damaged) keepDamagedCopy("");
}

// The store writes one entry a line; a file that does not parse whole is read line by line,
// so a bad entry costs only itself.
void PlayerPrefsStore::readSalvaging(const std::string& text) {
    m_damaged = true;
    std::istringstream lines(text);
    std::string line, section;
    while (std::getline(lines, line)) {
        // Finds the quote that closes the key. In ' "volume": 0.5,' the text up to and including
        // that quote parses as the key, and what follows the colon as the value.
        std::size_t colon = line.find("\":");
        if (colon == std::string::npos) continue;
        std::string entry = line;
        // A trailing comma would make the value fail to parse, and would hide the brace that opens
        // a section.
        while (!entry.empty() && (std::isspace((unsigned char)entry.back()) || entry.back() == ','))
            entry.pop_back();
        json key = json::parse(entry.substr(0, colon + 1), nullptr, false);
        if (!key.is_string()) continue;
        // A line such as '"floats": {' opens a section; the entries below belong to it until the
        // next such line.
        if (entry.ends_with("{")) {
            section = key.get<std::string>();
            continue;
        }
        json value = json::parse(entry.substr(colon + 2), nullptr, false);
        if (value.is_discarded())
            dropEntry(key.get<std::string>(), "not a value");
        else if (value.is_object())
            readSection(key.get<std::string>(), value); // an empty section: "ints": {}
        else
            readEntry(section, key.get<std::string>(), value);
    }
    // Gives the reason here and clears m_damaged, so read() does not make a second copy.
    if (m_values.empty()) keepDamagedCopy("no entry could be read");
}

// An unknown section is dropped whole, with one warning instead of one for each of its entries.
void PlayerPrefsStore::readSection(const std::string& section, const json& entries) {
    bool known = std::find(std::begin(kSections), std::end(kSections), section) != std::end(kSections);
    if (!known || !entries.is_object()) {
        m_damaged = true;
        Log::warning(fmt::format("{}: the section '{}' is not one of ints, floats and strings; dropped",
                                 m_file.string(), section));
        return;
    }
    for (auto& [key, value] : entries.items())
        readEntry(section, key, value);
}

void PlayerPrefsStore::readEntry(const std::string& section, const std::string& key, const json& value) {
    // Does not mark the file as damaged.
    if (value.is_null()) return; // an entry without a value is missing
    if (section == "ints") {
        // The parser holds non-negative numbers as unsigned, so they are compared as such:
        // 18446744073709551615 taken as int64 would turn into -1 and pass. 3000000000 is over
        // INT_MAX and is dropped, and so is 1.0, which is not an integer to the parser.
        bool fits = value.is_number_integer() &&
                    (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                                : std::in_range<int>(value.get<std::int64_t>()));
        if (!fits) return dropEntry(key, "not a whole number of an int's range");
        m_values[key] = value.get<int>();
    } else if (section == "floats") {
        // Compared as a double, before narrowing: 1e39 is a fine double but beyond FLT_MAX. Whole
        // numbers are accepted too.
        bool fits = value.is_number() && std::abs(value.get<double>()) <= FLT_MAX;
        if (!fits) return dropEntry(key, "not a finite float");
        m_values[key] = value.get<float>();
    } else if (section == "strings") {
        if (!value.is_string()) return dropEntry(key, "not a string");
        m_values[key] = value.get<std::string>();
    } else {
        // Reached when salvaging, for an entry that comes before any section line or under an
        // unknown section.
        dropEntry(key, "outside the ints, floats and strings");
    }
}

void PlayerPrefsStore::dropEntry(const std::string& key, const std::string& why) {
    m_damaged = true;
    Log::warning(fmt::format("{}: the preference '{}' is {}; dropped", m_file.string(), key, why));
}

// Kept before the next change replaces the file, so nothing is lost for good.
void PlayerPrefsStore::keepDamagedCopy(const std::string& why) {
    // Cleared whether or not the copy succeeds; a failed copy is reported in the log text and does
    // not stop the loading.
    m_damaged = false;
    std::filesystem::path copy = m_file;
    copy += ".damaged";
    std::error_code error;
    std::filesystem::copy_file(m_file, copy, std::filesystem::copy_options::overwrite_existing, error);
    std::string kept = error ? fmt::format("it could not be copied aside ({})", error.message())
                             : fmt::format("a copy is kept in {}", copy.string());
    // An empty reason means each loss has already had its own warning, so a plain message is
    // enough.
    if (why.empty())
        Log::message(fmt::format("{}: damaged; {}", m_file.string(), kept));
    else
        Log::warning(
            fmt::format("{}: damaged preferences ({}) were ignored; {}", m_file.string(), why, kept));
}

std::string PlayerPrefsStore::contents() const {
    // All three sections are written even when empty, so an empty store still gives a valid
    // object.
    json data = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (auto& [key, value] : m_values) {
        if (auto* i = std::get_if<int>(&value))
            data["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            data["floats"][key] = *f;
        else
            data["strings"][key] = std::get<std::string>(value);
    }
    // Indenting puts each entry on a line of its own, which readSalvaging() depends on; a compact
    // dump would leave it nothing to split.
    return data.dump(1);
}

void PlayerPrefsStore::write() {
    if (!m_readOnly) m_writer.write(m_file, contents());
}

// Hands over the full contents even if nothing changed, then blocks until the writer has no batch
// left.
void PlayerPrefsStore::save() {
    write();
    m_writer.flush();
}

// A key held as another type gives the fallback, with no conversion: after setFloat("x", 2),
// getInt("x", 7) returns 7. The other getters work the same way.
int PlayerPrefsStore::getInt(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    const int* value = it == m_values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PlayerPrefsStore::getFloat(const std::string& key, float fallback) const {
    auto it = m_values.find(key);
    const float* value = it == m_values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PlayerPrefsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    const std::string* value = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

// Stores the value first, then measures the resulting text and undoes the change if it is too
// long. The type counts in the comparison, so int 1 over float 1 is a change and moves the key to
// another section.
void PlayerPrefsStore::set(const std::string& key, Value value) {
    auto old = m_values.find(key);
    // Setting the stored value again changes nothing, so it writes nothing: a scene that sets a flag
    // on every load would otherwise pay a file write and a sync in its first frame.
    if (old != m_values.end() && old->second == value) return;
    // Copied before the assignment below overwrites the value that old points to.
    std::optional<Value> previous = old == m_values.end() ? std::nullopt : std::optional<Value>(old->second);
    m_values[key] = std::move(value);
    std::string text = contents();
    // The same bound read() uses: a text of exactly kMaxPrefsBytes is both written and read back.
    if (text.size() > kMaxPrefsBytes) {
        Log::error(
            fmt::format("{}: the preference '{}' would take the file past {} bytes; the old value is kept",
                        m_file.string(), key, kMaxPrefsBytes));
        // A key that was new is erased again, so hasKey() stays false for it.
        if (previous)
            m_values[key] = std::move(*previous);
        else
            m_values.erase(key);
        return;
    }
    if (!m_readOnly) m_writer.write(m_file, std::move(text));
}

void PlayerPrefsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void PlayerPrefsStore::setFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, which readEntry() takes as
    // missing.
    if (!std::isfinite(value)) {
        Log::error(fmt::format("{}: the preference '{}' cannot store {}; the old value is kept",
                               m_file.string(), key, value));
        return;
    }
    set(key, value);
}
void PlayerPrefsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void PlayerPrefsStore::deleteKey(const std::string& key) {
    // Deleting an unknown key erases nothing and so writes nothing.
    if (m_values.erase(key)) write();
}

// Writes even if the store was already empty, leaving a file with three empty sections.
void PlayerPrefsStore::deleteAll() {
    m_values.clear();
    write();
}

namespace {
// Looked up on each call and not cached, so the calls below follow whichever runtime is current.
PlayerPrefsStore& store() {
    return Runtime::current().prefs();
}
} // namespace

int PlayerPrefs::getInt(const std::string& key, int fallback) {
    return store().getInt(key, fallback);
}
float PlayerPrefs::getFloat(const std::string& key, float fallback) {
    return store().getFloat(key, fallback);
}
std::string PlayerPrefs::getString(const std::string& key, const std::string& fallback) {
    return store().getString(key, fallback);
}
void PlayerPrefs::setInt(const std::string& key, int value) {
    store().setInt(key, value);
}
void PlayerPrefs::setFloat(const std::string& key, float value) {
    store().setFloat(key, value);
}
void PlayerPrefs::setString(const std::string& key, const std::string& value) {
    store().setString(key, value);
}
bool PlayerPrefs::hasKey(const std::string& key) {
    return store().hasKey(key);
}
void PlayerPrefs::deleteKey(const std::string& key) {
    store().deleteKey(key);
}
void PlayerPrefs::deleteAll() {
    store().deleteAll();
}
// Waits for the disk, unlike the setters, so it can hold up a frame.
void PlayerPrefs::save() {
    store().save();
}

} // namespace engine

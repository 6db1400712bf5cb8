#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace engine {

bool writeFileAtomically(const std::filesystem::path& file, const std::string& data) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (std::size_t written = 0; ok && written < data.size();) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        ok = n > 0;
        if (ok) written += std::size_t(n);
    }
    if (fd >= 0) {
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && std::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) {
        Log::error(fmt::format("{}: could not be written", file.string()));
        std::filesystem::remove(temporary, error);
    }
    return ok;
}

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : m_file(std::move(file)) {
    read();
}

void PlayerPrefsStore::read() {
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return; // no preferences yet
    try {
        nlohmann::json data = nlohmann::json::parse(in);
        std::map<std::string, Value> values;
        for (auto& [key, value] : data.at("ints").items())
            values[key] = value.get<int>();
        for (auto& [key, value] : data.at("floats").items())
            values[key] = value.get<float>();
        for (auto& [key, value] : data.at("strings").items())
            values[key] = value.get<std::string>();
        m_values = std::move(values);
    } catch (const std::exception&) {
        Log::warning(fmt::format("{}: damaged preferences were ignored", m_file.string()));
    }
}

bool PlayerPrefsStore::save() const {
    nlohmann::json data = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (auto& [key, value] : m_values) {
        if (auto* i = std::get_if<int>(&value))
            data["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            data["floats"][key] = *f;
        else
            data["strings"][key] = std::get<std::string>(value);
    }
    return writeFileAtomically(m_file, data.dump(1));
}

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

void PlayerPrefsStore::set(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    save();
}

void PlayerPrefsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void PlayerPrefsStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void PlayerPrefsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

void PlayerPrefsStore::deleteKey(const std::string& key) {
    if (m_values.erase(key)) save();
}

void PlayerPrefsStore::deleteAll() {
    m_values.clear();
    save();
}

namespace {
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
void PlayerPrefs::save() {
    store().save();
}

} // namespace engine

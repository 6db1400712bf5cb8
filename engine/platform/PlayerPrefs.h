#pragma once
// The preference store: ints, floats and strings by key, in one JSON file in the
// persistent data folder, written atomically (temporary file, then rename) on each change.
// A damaged file reads as empty with one log line and is replaced on the next change.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PlayerPrefsStore {
public:
    explicit PlayerPrefsStore(std::filesystem::path file);

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return m_values.count(key) > 0; }
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes the file now; every change already does, so this only repeats the last write.
    bool save() const;
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;
    void set(const std::string& key, Value value);
    void read();

    std::filesystem::path m_file;
    std::map<std::string, Value> m_values;
};

// The current runtime's store, in the original engine's vocabulary.
struct PlayerPrefs {
    static int getInt(const std::string& key, int fallback = 0);
    static float getFloat(const std::string& key, float fallback = 0.0f);
    static std::string getString(const std::string& key, const std::string& fallback = {});
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();
};

// Writes data to file through a temporary file in the same folder and a rename, so the
// old contents survive any failure. False (logged) when it could not be written.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& data);

} // namespace engine

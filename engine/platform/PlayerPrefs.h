#pragma once
// The preference store: ints, floats and strings by key, in one JSON file in the
// persistent data folder. Each change hands the whole file to the runtime's FileWriter, which
// writes it atomically off the main thread within its delay; setting the value a key already
// holds is no change.
// Reading keeps every entry it can: a bad entry (wrong type, out of its kind's range, a
// mistyped number) is dropped alone with one warning naming its key; a null reads as
// missing. A file that is damaged in any way, or larger than kMaxPrefsBytes, is first
// copied to "<file>.damaged" (the latest kept) and is replaced on the next change. A file
// that is there but cannot be read (a folder, a pipe, a device, no permission) is never
// overwritten: the store starts empty and keeps its changes for the run alone.
// The store never writes what it cannot read back: a non-finite float, or a change that
// would take the file past kMaxPrefsBytes, is refused with one error and the old value kept.
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace engine {

constexpr std::size_t kMaxPrefsBytes = 1u << 20;

class FileWriter;

class PlayerPrefsStore {
public:
    PlayerPrefsStore(std::filesystem::path file, FileWriter& writer);

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return m_values.count(key) > 0; }
    void deleteKey(const std::string& key);
    void deleteAll();
    // Returns once the file on the disk holds every change made so far.
    void save();
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;
    void set(const std::string& key, Value value);
    void write();
    std::string contents() const;
    void read();
    void readSalvaging(const std::string& text);
    void readSection(const std::string& section, const nlohmann::json& entries);
    void readEntry(const std::string& section, const std::string& key, const nlohmann::json& value);
    void dropEntry(const std::string& key, const std::string& why);
    void keepDamagedCopy(const std::string& why);

    std::filesystem::path m_file;
    FileWriter& m_writer;
    std::map<std::string, Value> m_values;
    bool m_damaged = false;  // something in the file could not be read
    bool m_readOnly = false; // the file is there but unreadable: it is never overwritten
};

// The current runtime's store as static calls, so settings code reads and writes a key
// without holding the runtime.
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

} // namespace engine

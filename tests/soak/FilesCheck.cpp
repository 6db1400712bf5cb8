/*
 * Reads the preference and save files back from disk once pending writes are flushed, and compares
 * them with what the running game holds in memory. The preferences are loaded into a second store
 * and compared key by key; the language goes through the game's own load call. The checks append
 * to one list of faults and carry on after a failure, so a single run can report several.
 */
#include "FilesCheck.h"

#include "Scripts/CentroDeDatos.h"
#include "Scripts/ManagerIdioma.h"
#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace soak {

namespace {

namespace fs = std::filesystem;

// The language's save key (ManagerIdioma's).
constexpr const char* kLanguageKey = "i";

// The entry as both stores hold it; a fault names the key.
void compareEntry(const std::string& section, const std::string& key, engine::PlayerPrefsStore& game,
                  engine::PlayerPrefsStore& file, std::vector<std::string>& faults) {
    // Presence comes first: the values are read only when both stores have the key. A section with
    // another name than the three below is checked for presence alone.
    bool same = game.hasKey(key) && file.hasKey(key);
    if (section == "ints") same = same && game.getInt(key) == file.getInt(key);
    if (section == "floats") same = same && game.getFloat(key) == file.getFloat(key);
    if (section == "strings") same = same && game.getString(key) == file.getString(key);
    if (!same)
        faults.push_back(
            fmt::format("prefs.json: {} \"{}\" reads back other than the game holds", section, key));
}

void checkPrefs(engine::PlayerPrefsStore& game, std::vector<std::string>& faults) {
    const fs::path& path = game.file();
    engine::FileWriter unused;
    // The capture has to exist before the second store is built, or what that store logs while
    // loading would be missed.
    engine::LogCapture log;
    engine::PlayerPrefsStore file(path, unused);
    for (const engine::LogLine& line : log.lines())
        if (line.type != engine::LogType::Log) faults.push_back("prefs.json reads back with: " + line.text);
    // The entry loop further down walks the file's keys, so it cannot notice one the file lacks;
    // these two are therefore asked for by name.
    for (const char* key : {PlayerPrefsKeys::SKIN_SELECCIONADA, PlayerPrefsKeys::MASCARA_COLOCADA})
        if (game.hasKey(key) != file.hasKey(key))
            faults.push_back(fmt::format("prefs.json: \"{}\" is lost", key));
    if (!fs::exists(path)) return;
    std::ifstream in(path);
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // turns into a fault.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (!data.is_object()) return faults.push_back("prefs.json does not parse");
    for (auto& [section, entries] : data.items())
        for (auto& [key, value] : entries.items())
            compareEntry(section, key, game, file, faults);
}

void checkLanguage(std::vector<std::string>& faults) {
    ManagerIdioma* manager = ManagerIdioma::managerIdioma.get();
    if (!manager || !manager->idioma) return;
    engine::LogCapture log;
    std::optional<std::string> saved = CentroDeDatos::CargarString(kLanguageKey);
    // A missing save is an empty optional, which differs from any language held and is printed as
    // "".
    if (saved != manager->idioma)
        faults.push_back(fmt::format("the language reads back as \"{}\", the game has \"{}\"",
                                     saved.value_or(""), *manager->idioma));
    for (const engine::LogLine& line : log.lines())
        if (line.type != engine::LogType::Log)
            faults.push_back("the language's save reads back with: " + line.text);
}

} // namespace

std::vector<std::string> checkFiles(engine::Runtime& runtime) {
    std::vector<std::string> faults;
    runtime.files().flush();
    checkPrefs(runtime.prefs(), faults);
    checkLanguage(faults);
    // Runs last, so a file with either suffix that appears during the checks above is found too.
    // Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(runtime.persistentDataPath())) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".damaged") || name.ends_with(".tmp"))
            faults.push_back(fmt::format("{} is left in the data folder", name));
    }
    return faults;
}

} // namespace soak

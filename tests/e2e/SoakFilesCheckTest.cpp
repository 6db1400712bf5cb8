// The soak's last check finds what a long run can do to the stored files: a preference that
// reads back other than the game holds it, a file that no longer parses, a damaged copy or a
// temporary left beside them; intact files pass.
#include "tests/soak/FilesCheck.h"

#include "GameTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> damage; // done to the folder once the writer is done
    const char* fault;                                  // a part of the one fault it gives, or none
};

} // namespace

TEST(SoakFilesCheck, IntactFilesPassAndEachDamageIsNamed) {
    const std::vector<Case> cases = {
        {"intact", [](const fs::path&) {}, nullptr},
        {"a stale value",
         [](const fs::path& f) {
             write(f / "prefs.json", R"({"ints": {"SKIN_SELECCIONADA": 1}, "floats": {"Sensitivity": 3.5}})");
         },
         "\"Sensitivity\""},
        {"a lost shared key",
         [](const fs::path& f) { write(f / "prefs.json", R"({"floats": {"Sensitivity": 2.5}})"); },
         "\"SKIN_SELECCIONADA\" is lost"},
        {"a file that does not parse",
         [](const fs::path& f) { write(f / "prefs.json", "{\"ints\": {\"SKIN_SELECCIONADA\": 2,"); },
         "prefs.json"},
        {"a damaged copy", [](const fs::path& f) { write(f / "prefs.json.damaged", "x"); },
         "prefs.json.damaged is left"},
        {"a temporary",
         [](const fs::path& f) { write(f / ("prefs.json." + std::to_string(getpid()) + ".tmp"), "x"); },
         ".tmp is left"},
    };
    game::registerTypes();
    engine::Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = fs::temp_directory_path() / ("sextahora-soakcheck-" + std::to_string(getpid()));
        fs::remove_all(folder);
        std::vector<std::string> faults;
        {
            engine::LogCapture log; // the damaged cases' warnings
            engine::Runtime runtime(engine::RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder});
            engine::PlayerPrefs::setInt("SKIN_SELECCIONADA", 2);
            engine::PlayerPrefs::setFloat("Sensitivity", 2.5f);
            runtime.files().flush();
            c.damage(folder);
            faults = soak::checkFiles(runtime);
        }
        fs::remove_all(folder);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_FALSE(faults.empty());
        bool named = false;
        for (const std::string& fault : faults)
            named = named || fault.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << faults.front();
    }
}

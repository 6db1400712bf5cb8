// A preferences file: every entry that can be read is kept, and what the store then
// writes reads back.
#include "FuzzWorld.h"

#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    std::filesystem::path file = fuzz::folder("prefs") / "prefs.json";
    fuzz::writeFile(file, {reinterpret_cast<const char*>(data), size});
    engine::PlayerPrefsStore read(file);
    read.setString("fuzz", "written");
    std::string sensitivity = std::to_string(read.getFloat("Sensitivity", -1.0f));
    engine::PlayerPrefsStore again(file);
    if (again.getString("fuzz") != "written") fuzz::broken("a written string reads back");
    if (std::to_string(again.getFloat("Sensitivity", -1.0f)) != sensitivity) fuzz::broken("a kept float reads back");
    if (std::filesystem::exists(file.string() + ".tmp")) fuzz::broken("no temporary file is left behind");
    return 0;
}

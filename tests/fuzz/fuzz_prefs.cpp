// A preferences file: every entry that can be read is kept, and what the store then
// writes reads back.
#include "FuzzWorld.h"

#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::FileWriter writer;
    engine::LogCapture log;
    std::filesystem::path file = fuzz::folder("prefs") / "prefs.json";
    fuzz::writeFile(file, {reinterpret_cast<const char*>(data), size});
    engine::PlayerPrefsStore read(file, writer);
    // Gives the store something to write whatever the input held.
    read.setString("fuzz", "written");
    // Kept as text because a NaN never equals itself, while its text does. A missing entry gives
    // the default -1 in both stores and so matches too.
    std::string sensitivity = std::to_string(read.getFloat("Sensitivity", -1.0f));
    // The second store reads the file when it is made, so the pending write must be finished
    // first.
    writer.flush();
    engine::PlayerPrefsStore again(file, writer);
    if (again.getString("fuzz") != "written") fuzz::broken("a written string reads back");
    if (std::to_string(again.getFloat("Sensitivity", -1.0f)) != sensitivity)
        fuzz::broken("a kept float reads back");
    if (std::filesystem::exists(file.string() + "." + std::to_string(::getpid()) + ".tmp"))
        fuzz::broken("no temporary file is left behind");
    return 0;
}

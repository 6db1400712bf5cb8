/*
 * Plants one kind of thing at a path, reads it with a limit of 64 bytes, and checks the kind of
 * result, the reason given and, for a successful read, the size.
 */
#include "tests/engine/core/TestWorld.h"

#include "engine/platform/Files.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace engine;

// What is at a name decides what a read gives, and nothing blocks: a pipe with no writer and an
// endless device are refused as they are, never read.
TEST(Files, AReadTakesARegularFileWholeByItsSizeAndRefusesAnythingElse) {
    // A case makes whatever should stand at the path, or nothing at all, and names the result
    // expected of it.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> plant;
        FileRead::Kind kind;
        const char* why;
    };
    const Case cases[] = {
        {"nothing", [](auto&) {}, FileRead::Missing, ""},
        {"a file", [](auto& f) { std::ofstream(f) << "{\"ints\": {}}"; }, FileRead::Read, ""},
        {"an empty file", [](auto& f) { std::ofstream{f}; }, FileRead::Read, ""},
        {"a file at the limit", [](auto& f) { std::ofstream(f) << std::string(64, 'x'); }, FileRead::Read,
         ""},
        {"a file past the limit", [](auto& f) { std::ofstream(f) << std::string(65, 'x'); },
         FileRead::TooLarge, ""},
        {"a folder", [](auto& f) { std::filesystem::create_directory(f); }, FileRead::Unreadable, "a folder"},
        {"a pipe", [](auto& f) { ::mkfifo(f.c_str(), 0644); }, FileRead::Unreadable, "not a regular file"},
        {"a link to an endless device", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         FileRead::Unreadable, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = coretest::freshFolder("files-read") / "prefs.json";
        c.plant(file);
        // The limit is inclusive: 64 bytes are read and 65 are too large. A link is judged by what
        // it points to, so the one to a device is refused like the device.
        FileRead read = readFile(file, 64);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.why, c.why);
        // An empty file counts as read with 0 bytes, which keeps it apart from a missing one.
        if (c.kind == FileRead::Read) {
            EXPECT_EQ(read.bytes.size(), std::filesystem::file_size(file));
        }
    }
}

/*
 * Checks that preferences survive from one run to the next, that damaged or unreadable files are
 * handled without losing what they held, and that writing a file replaces it whole or leaves it
 * alone. A PlayerPrefsStore reads its file when constructed and hands changes to a FileWriter, so
 * tests flush or end the writer before they look at the disk or open a second store. Some tests go
 * through the static PlayerPrefs and a Runtime instead. The last test covers which addresses
 * Application agrees to open.
 */
#include "tests/engine/core/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

TEST(PlayerPrefs, RoundTripAcrossRunsWithKindsKeptApart) {
    auto folder = coretest::freshFolder("prefs");
    {
        // No flush is called in this block: the values must reach the disk by the time the first
        // Runtime ends, or the second one would not find them.
        Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
        PlayerPrefs::setInt("FloatingJoystick", 0);
        PlayerPrefs::setFloat("Sensitivity", 2.5f);
        PlayerPrefs::setString("name", "Grell \"el\" ñandú");
        PlayerPrefs::setInt("largest", INT_MAX);
        PlayerPrefs::setInt("smallest", INT_MIN);
        EXPECT_EQ(PlayerPrefs::getFloat("FloatingJoystick", 9.0f), 9.0f) << "an int key is no float";
    }
    Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
    EXPECT_EQ(PlayerPrefs::getInt("FloatingJoystick", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("Sensitivity", 2.0f), 2.5f);
    EXPECT_EQ(PlayerPrefs::getString("name"), "Grell \"el\" ñandú");
    EXPECT_EQ(PlayerPrefs::getInt("largest"), INT_MAX) << "the ends of the range read back";
    EXPECT_EQ(PlayerPrefs::getInt("smallest"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::getInt("missing", 7), 7);
    EXPECT_FALSE(PlayerPrefs::hasKey("missing"));
    PlayerPrefs::deleteKey("name");
    EXPECT_FALSE(PlayerPrefs::hasKey("name"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp")) << "the temporary file is renamed away";
}

namespace {

// A file that is missing or cannot be opened gives "", the same as an empty one.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One or two entries in each section; the damage cases below alter one spot of this text and
// expect the other entries to survive.
const char* const kGood = R"({
 "floats": {
  "Sensitivity": 2.5
 },
 "ints": {
  "VHSeffect": 0,
  "show_clues": 1
 },
 "strings": {
  "name": "Grell"
 }
})";

// Changes the first match only. The text must contain what is sought: otherwise find gives npos
// and replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

// A set that changes nothing writes nothing (the marker stays); any real change writes.
TEST(PlayerPrefs, SettingTheStoredValueAgainDoesNotWrite) {
    auto folder = coretest::freshFolder("prefs-same");
    FileWriter writer;
    PlayerPrefsStore store(folder / "prefs.json", writer);
    store.setInt("a", 1);
    store.setString("s", "x");
    // Empties the queue first, as a write still pending from the sets above would later replace
    // the marker.
    writer.flush();
    // Written behind the store's back. The store compares a new value with the one it holds in
    // memory, so it does not notice the marker and leaves it there.
    std::ofstream(folder / "prefs.json") << "marker";
    store.setInt("a", 1);
    store.setString("s", "x");
    writer.flush();
    EXPECT_EQ(contentsOf(folder / "prefs.json"), "marker");
    // The key moves from the ints to the floats, so 1.0 is not taken for the 1 already stored.
    store.setFloat("a", 1.0f);
    writer.flush();
    EXPECT_NE(contentsOf(folder / "prefs.json"), "marker") << "another kind under the key is a change";
}

TEST(PlayerPrefs, ABadEntryIsDroppedAloneWithOneWarningAndTheFileIsCopiedAside) {
    struct Case {
        const char* name;
        std::string contents;
        const char* dropped; // the key of the one warning, or null when no entry is lost
    };
    // Some cases are valid JSON with a value that does not fit: 1e300 is a fine double but beyond
    // an int or a float, whose largest is about 3.4e38. Others break the parse itself, such as
    // 1e400, which overflows even a double, or a stray comma or bare letter. Either way only the
    // one entry is lost.
    const Case cases[] = {
        {"a string among the ints", replaced(kGood, "\"VHSeffect\": 0", "\"VHSeffect\": \"x\""), "VHSeffect"},
        {"a float beyond an int", replaced(kGood, "\"VHSeffect\": 0", "\"VHSeffect\": 1e300"), "VHSeffect"},
        {"a float beyond a float", replaced(kGood, "\"Sensitivity\": 2.5", "\"Sensitivity\": 1e300"),
         "Sensitivity"},
        {"an overflowing number", replaced(kGood, "\"Sensitivity\": 2.5", "\"Sensitivity\": 1e400"),
         "Sensitivity"},
        {"a mistyped digit", replaced(kGood, "\"Sensitivity\": 2.5", "\"Sensitivity\": 2.,5"), "Sensitivity"},
        {"a bare word", replaced(kGood, "\"VHSeffect\": 0", "\"VHSeffect\": O"), "VHSeffect"},
        {"an unknown section", replaced(kGood, "\"strings\": {", "\"bools\": {\"x\": 1},\n \"strings\": {"),
         "bools"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = coretest::freshFolder("prefs-salvage");
        std::ofstream(folder / "prefs.json") << c.contents;
        // Must exist before the store does, since the store reads the file and warns in its
        // constructor.
        LogCapture log;
        FileWriter writer;
        PlayerPrefsStore store(folder / "prefs.json", writer);
        EXPECT_EQ(log.count(LogType::Warning), 1);
        EXPECT_EQ(log.count(LogType::Warning, std::string("'") + c.dropped + "'"), 1);
        EXPECT_EQ(contentsOf(folder / "prefs.json.damaged"), c.contents);
        for (const char* key : {"Sensitivity", "VHSeffect", "show_clues", "name"}) {
            // Comparing with a std::string compares the text; two char pointers would compare
            // addresses.
            if (key != std::string(c.dropped)) {
                EXPECT_TRUE(store.hasKey(key)) << key;
            }
        }
        EXPECT_FALSE(store.hasKey(c.dropped));
        EXPECT_EQ(store.getInt("show_clues"), 1);
        // A real change is needed to have the file rewritten. The rewrite holds only the entries
        // that were kept, so reading it again gives no second warning.
        store.setInt("show_clues", 0);
        writer.flush();
        PlayerPrefsStore again(folder / "prefs.json", writer);
        EXPECT_EQ(again.getInt("show_clues", 5), 0);
        EXPECT_EQ(log.count(LogType::Warning), 1) << "the rewritten file reads clean";
    }
}

TEST(PlayerPrefs, AWhollyDamagedFileReadsEmptyIsCopiedAsideAndIsReplacedOnChange) {
    // In turn: nothing at all, JSON cut short, valid JSON that is not an object, bytes that are
    // not JSON, and a file one byte over the size limit.
    const std::string damaged[] = {"", "{", "[1,2]", "\x01\x02garbage", std::string(kMaxPrefsBytes + 1, ' ')};
    for (const std::string& contents : damaged) {
        // Cut to ten characters so that the oversized case does not flood the trace.
        SCOPED_TRACE(contents.substr(0, 10));
        auto folder = coretest::freshFolder("prefs-damaged");
        std::ofstream(folder / "prefs.json") << contents;
        LogCapture log;
        Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
        EXPECT_EQ(PlayerPrefs::getInt("a", 3), 3);
        EXPECT_EQ(log.count(LogType::Warning, "damaged preferences"), 1);
        EXPECT_EQ(contentsOf(folder / "prefs.json.damaged"), contents);
        PlayerPrefs::setInt("a", 4);
        // The first Runtime is still alive when the second reads the file, so its end cannot be
        // relied on to write the change.
        runtime.files().flush();
        Runtime again(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
        EXPECT_EQ(PlayerPrefs::getInt("a"), 4);
    }
}

TEST(PlayerPrefs, NullReadsAsMissing) {
    auto folder = coretest::freshFolder("prefs-null");
    // A null is taken as no value rather than a bad one: the key is absent, its neighbour is kept
    // and nothing is logged.
    std::ofstream(folder / "prefs.json") << R"({"floats": {"Sensitivity": null}, "ints": {"a": 1}})";
    LogCapture log;
    FileWriter writer;
    PlayerPrefsStore store(folder / "prefs.json", writer);
    EXPECT_FALSE(store.hasKey("Sensitivity"));
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(log.lines().size(), 0u);
}

// A file that is there but cannot be read is not called damaged, and no change replaces it:
// the values live for the run alone.
TEST(PlayerPrefs, AnUnreadableFileIsNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> plant;
    };
    const Case cases[] = {
        {"a folder", [](auto& f) { std::filesystem::create_directory(f); }},
        {"a pipe", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to an endless device", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = coretest::freshFolder("prefs-unreadable");
        std::filesystem::path file = folder / "prefs.json";
        c.plant(file);
        // Asks about the name itself without following a link, so the third case records a link
        // and not the device behind it.
        auto before = std::filesystem::symlink_status(file).type();
        LogCapture log;
        {
            FileWriter writer;
            PlayerPrefsStore store(file, writer);
            EXPECT_EQ(log.count(LogType::Warning, "not a readable file"), 1);
            EXPECT_EQ(log.count(LogType::Warning, "damaged"), 0);
            store.setInt("a", 1);
            store.deleteKey("a");
            store.setString("s", "x");
            store.save();
            EXPECT_EQ(store.getString("s"), "x");
        }
        // A write that renamed a new file over the name would have turned it into a regular file.
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        // The one line is the warning from opening the store; an attempted write that failed would
        // have added an error.
        EXPECT_EQ(log.lines().size(), 1u) << "nothing was tried";
    }
}

TEST(PlayerPrefs, ValuesItCouldNotReadBackAreRefusedAndTheOldValueKept) {
    auto folder = coretest::freshFolder("prefs-refuse");
    FileWriter writer;
    PlayerPrefsStore store(folder / "prefs.json", writer);
    store.setFloat("Sensitivity", 2.0f);
    LogCapture log;
    // JSON has no way to write NaN or an infinity, so a stored one could not be read back.
    for (float bad : {NAN, INFINITY, -INFINITY})
        store.setFloat("Sensitivity", bad);
    store.setString("name", "Grell");
    // The value alone fills the whole size limit, so with its key and the JSON around it the file
    // would be too large to read again. One key is new and one already has a value, as the two
    // must fail differently: absent, and unchanged.
    for (const char* key : {"huge", "name"})
        store.setString(key, std::string(kMaxPrefsBytes, 'x'));
    // Three floats and two strings were refused, each with its own error.
    EXPECT_EQ(log.errors("the old value is kept"), 5);
    EXPECT_FALSE(store.hasKey("huge"));
    EXPECT_EQ(store.getString("name"), "Grell") << "an existing key keeps its value";
    writer.flush();
    PlayerPrefsStore again(folder / "prefs.json", writer);
    EXPECT_EQ(again.getFloat("Sensitivity"), 2.0f);
    EXPECT_EQ(log.count(LogType::Warning), 0);
}

namespace {

// Must build the same name that writeFileAtomically uses, or the tests would plant things where
// nothing looks. For process 123, prefs.json becomes prefs.json.123.tmp in the same folder.
std::filesystem::path temporaryOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    return temporary += "." + std::to_string(::getpid()) + ".tmp";
}

// Files may grow no further than a few bytes while it lives: a write past that fails.
struct FileSizeLimit {
    // The limit holds for the whole process, so an instance should live only around the write
    // under test.
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &old);
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write fail with an error the code can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. The hard one stays as it was, which lets the destructor
        // raise the soft limit again without privileges.
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit is lifted before the signal gets its default action back, so no write can meet
    // both the small limit and a deadly signal.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    rlimit old{};
};

} // namespace

TEST(PlayerPrefs, AFailedWriteKeepsTheOldFile) {
    struct Case {
        const char* name;
        bool limitSize; // else a folder stands where the temporary goes
        const char* step;
    };
    const Case cases[] = {
        {"the temporary cannot be created", false, "open"},
        {"the write fails once the file is open", true, "write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = coretest::freshFolder("prefs-atomic");
        std::filesystem::path file = folder / "prefs.json";
        ASSERT_TRUE(writeFileAtomically(file, "old"));
        // A folder cannot be opened for writing, so this case fails before any byte is written.
        if (!c.limitSize) std::filesystem::create_directory(temporaryOf(file));
        LogCapture log;
        {
            // Optional, so that only the second case is limited; the block ends the limit before
            // the results are read.
            std::optional<FileSizeLimit> limit;
            if (c.limitSize) limit.emplace();
            // 100000 bytes against a limit of 4096: the file opens and takes the first part, then
            // the write fails midway.
            EXPECT_FALSE(writeFileAtomically(file, std::string(100000, 'n')));
        }
        EXPECT_EQ(contentsOf(file), "old");
        EXPECT_EQ(log.errors(std::string("could not be written (") + c.step), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        // In the size case the half-written temporary must be gone. In the other the name still
        // exists, because it is the folder the test put there, which the failed write leaves
        // standing.
        EXPECT_EQ(std::filesystem::exists(temporaryOf(file)), !c.limitSize) << "no temporary is left";
    }
}

// Whatever stands at the temporary's name (a link planted to redirect the write, or a stale
// temporary of a killed run) is removed as a name and never written through.
TEST(PlayerPrefs, APlantedLinkAtTheTemporaryIsNeverFollowed) {
    auto folder = coretest::freshFolder("prefs-planted");
    std::filesystem::path file = folder / "prefs.json";
    std::ofstream(folder / "victim") << "mine";
    std::filesystem::create_symlink(folder / "victim", temporaryOf(file));
    LogCapture log;
    EXPECT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(contentsOf(folder / "victim"), "mine");
    EXPECT_EQ(contentsOf(file), "new");
    // Looks at the link itself; a plain exists would follow it to the victim file and so answer a
    // different question.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporaryOf(file))));
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(Application, OpensOnlyWebAddressesWithoutAShell) {
    coretest::World world{"app"};
    std::vector<std::string> opened;
    // Stands in for the real opener, so nothing is launched and each address that gets through is
    // recorded.
    Application::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, and other schemes, addresses with a space and
    // the empty string are refused.
    const Case cases[] = {{"https://example.invalid/invite/abc", true},
                          {"HTTP://example.invalid", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://x.invalid/a b", false},
                          {"https://x.invalid/;rm -rf", false},
                          {"", false}};
    LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(Application::openURL(c.url), c.opens) << c.url;
    // Counts what reached the opener: the two accepted addresses and none of the refused ones.
    EXPECT_EQ(opened.size(), 2u);
    // The opener holds a reference to the local list, so it has to be dropped before the list goes
    // out of scope.
    Application::setUrlOpener(nullptr);
}

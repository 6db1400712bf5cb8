/*
 * Checks what preferences and the application promise when runs end, files break or addresses are
 * bad. Each preferences test points its runtimes at one fresh folder, so what a later runtime
 * reads must have gone through prefs.json there. The preference calls are static and need a
 * Runtime made before them. The last test replaces the URL opener by a recording one and judges
 * both the result and what reached it.
 */
#include "TestWorld.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

TEST(PlayerPrefs, RoundTripAcrossRunsWithKindsKeptApart) {
    auto folder = coretest::freshFolder("prefs");
    {
        Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
        PlayerPrefs::setInt("FloatingJoystick", 0);
        PlayerPrefs::setFloat("Sensitivity", 2.5f);
        PlayerPrefs::setString("name", "Grell \"el\" ñandú");
        EXPECT_EQ(PlayerPrefs::getFloat("FloatingJoystick", 9.0f), 9.0f) << "an int key is no float";
    }
    // The first runtime is gone by now, so every value below comes from the folder. The stored 0
    // differs from the default 1, which tells a saved zero from a missing key.
    Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
    EXPECT_EQ(PlayerPrefs::getInt("FloatingJoystick", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("Sensitivity", 2.0f), 2.5f);
    EXPECT_EQ(PlayerPrefs::getString("name"), "Grell \"el\" ñandú");
    EXPECT_EQ(PlayerPrefs::getInt("missing", 7), 7);
    EXPECT_FALSE(PlayerPrefs::hasKey("missing"));
    PlayerPrefs::deleteKey("name");
    EXPECT_FALSE(PlayerPrefs::hasKey("name"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp")) << "the temporary file is renamed away";
}

TEST(PlayerPrefs, DamagedFileReadsEmptyWithOneLineAndIsReplacedOnChange) {
    // In turn: an empty file, a cut-off object, a string among the ints, an array as the root, and
    // bytes that are no JSON.
    const char* damaged[] = {"", "{", "{\"ints\": {\"a\": \"x\"}}", "[1,2]", "\x01\x02garbage"};
    for (const char* contents : damaged) {
        auto folder = coretest::freshFolder("prefs-damaged");
        std::ofstream(folder / "prefs.json") << contents;
        LogCapture log;
        Runtime runtime(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
        EXPECT_EQ(PlayerPrefs::getInt("a", 3), 3) << contents;
        EXPECT_EQ(log.count(LogType::Warning, "damaged"), 1) << contents;
        PlayerPrefs::setInt("a", 4);
        // The first runtime is still alive here, so the 4 must be readable without waiting for its
        // destructor.
        Runtime again(RuntimeOptions{SEXTAHORA_SOURCE_DIR "/tests/engine/core/data", folder, false});
        EXPECT_EQ(PlayerPrefs::getInt("a"), 4);
    }
}

TEST(PlayerPrefs, AFailedWriteKeepsTheOldFile) {
    auto folder = coretest::freshFolder("prefs-atomic");
    std::filesystem::path file = folder / "prefs.json";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    // A directory holding the temporary's name makes opening it fail before the real file is
    // touched.
    std::filesystem::create_directory(folder / "prefs.json.tmp"); // the temporary cannot be created
    LogCapture log;
    EXPECT_FALSE(writeFileAtomically(file, "new"));
    std::ifstream in(file);
    std::string contents((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(contents, "old");
    EXPECT_EQ(log.errors("could not be written"), 1);
}

TEST(Application, OpensOnlyWebAddressesWithoutAShell) {
    coretest::World world{"app"};
    std::vector<std::string> opened;
    Application::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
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
    EXPECT_EQ(opened.size(), 2u);
    // The opener holds a reference to the local vector, so it must go before the vector does.
    Application::setUrlOpener(nullptr);
}

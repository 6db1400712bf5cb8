// Runs the program in a window on a virtual display (Xvfb, Mesa's software renderer) over the
// scenes of tests/app/data and checks the screenshots it writes.
#include "tests/app/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The engine's image loader has the implementation.
#include <stb/stb_image.h>

namespace {

using namespace windowtest;

const std::filesystem::path kData = SEXTAHORA_SOURCE_DIR "/tests/app/data";
const std::filesystem::path kGameData = SEXTAHORA_SOURCE_DIR "/data";

// The lines of the log that tell where the run ended: the player's place, the camera's direction.
std::string ending(const std::string& log) {
    std::string lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" ends at ") != std::string::npos || line.find(" looks along ") != std::string::npos)
            lines += line + "\n";
    }
    return lines;
}

struct Outcome {
    int status = -1;
    std::string log;
    Picture picture;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (display.name().empty()) GTEST_SKIP() << "no Xvfb to draw on";
        folder = freshFolder(std::string("program-") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The program in the window (headless: without), writing a screenshot of its last frame
    // unless it plays a replay, which runs as a person watches it.
    Outcome run(const std::string& scene, int frames, const std::string& extra = "",
                const std::filesystem::path& data = kData, const std::string& sound = "null") {
        const bool shoot =
            extra.find("--headless") == std::string::npos && extra.find("--replay") == std::string::npos;
        std::filesystem::path png = folder / "shot.png", log = folder / "log.txt";
        std::filesystem::remove(png);
        std::string command = fmt::format(
            "DISPLAY={} LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS={} '{}' --data-root '{}' --data-dir '{}' "
            "--scene {} --frames {} {} > '{}' 2>&1",
            display.name(), sound, SEXTAHORA_PROGRAM, data.string(), (folder / "prefs").string(), scene,
            frames, shoot ? extra + " --screenshot '" + png.string() + "'" : extra, log.string());
        Outcome result;
        int status = std::system(command.c_str());
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        result.log = text.str();
        int channels = 0;
        if (unsigned char* pixels =
                stbi_load(png.c_str(), &result.picture.width, &result.picture.height, &channels, 4)) {
            result.picture.rgba.assign(
                pixels, pixels + std::size_t(result.picture.width * result.picture.height * 4));
            stbi_image_free(pixels);
        }
        return result;
    }

    VirtualDisplay display;
    std::filesystem::path folder;
};

// A red box under a point light, a white title over it, and a texture that does not exist.
TEST_F(WindowTest, DrawsTheLitBoxAndTheTitleOverIt) {
    Outcome shot = run("Caja", 3);
    ASSERT_EQ(shot.status, 0) << shot.log;
    ASSERT_EQ(shot.picture.width, 1280) << shot.log;
    ASSERT_EQ(shot.picture.height, 720);
    const Picture& p = shot.picture;

    // The face toward the light, at the centre, is red: the missing texture left the plain colour.
    EXPECT_NE(shot.log.find("NoExiste"), std::string::npos) << shot.log;
    Pixel lit = p.mean(640, 360, 10);
    EXPECT_GT(lit.r, 150);
    EXPECT_LT(lit.g, lit.r * 2 / 5);
    EXPECT_LT(lit.b, lit.r * 2 / 5);
    // The side turned away from the light has only the ambient light.
    Pixel dark = p.mean(745, 400, 6);
    EXPECT_GT(dark.r, 20);
    EXPECT_LT(dark.r, 80);
    // The camera's background colour around it.
    Pixel corner = p.at(20, 700);
    EXPECT_NEAR(corner.r, 13, 2);
    EXPECT_NEAR(corner.b, 20, 2);

    // The title: white pixels in the top band only, centred as its alignment asks.
    int white = 0, whiteBelow = 0;
    long sumX = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            Pixel px = p.at(x, y);
            if (px.r < 200 || px.g < 200 || px.b < 200) continue;
            if (y < 100) {
                ++white;
                sumX += x;
            } else {
                ++whiteBelow;
            }
        }
    }
    EXPECT_GT(white, 1500);
    EXPECT_EQ(whiteBelow, 0);
    EXPECT_NEAR(double(sumX) / std::max(white, 1), 640.0, 40.0);
}

// A shader that does not compile is reported by name with the driver's message; its box is
// drawn in its plain colour instead.
TEST_F(WindowTest, ABrokenShaderIsLoggedAndItsObjectDrawnPlain) {
    Outcome shot = run("Roto", 2);
    ASSERT_EQ(shot.status, 0) << shot.log;
    EXPECT_NE(shot.log.find("Shader 'Test/Roto': 'Test/Roto.frag' does not compile: 0:4"), std::string::npos)
        << shot.log;
    ASSERT_FALSE(shot.picture.rgba.empty());
    Pixel centre = shot.picture.mean(640, 360, 10);
    EXPECT_NEAR(centre.r, 26, 2);
    EXPECT_NEAR(centre.g, 204, 2);
    EXPECT_NEAR(centre.b, 51, 2);
}

// The first mouse event is where the pointer is, not a movement: the window's camera after 30
// frames of the game scene is the headless run's, along the player's spawn yaw.
TEST_F(WindowTest, TheGameSceneLooksWhereTheHeadlessRunLooks) {
    Outcome headless = run("EscenaJuego", 30, "--headless", kGameData);
    Outcome shot = run("EscenaJuego", 30, "", kGameData);
    ASSERT_EQ(shot.status, 0) << shot.log;
    ASSERT_FALSE(shot.picture.rgba.empty()) << shot.log;
    EXPECT_NE(ending(shot.log).find("Camara looks along yaw 180.0, pitch 0.0"), std::string::npos)
        << shot.log;
    EXPECT_EQ(ending(shot.log), ending(headless.log)) << shot.log;
}

// A person can watch a replay: the window plays it as the headless run does, on its frame.
TEST_F(WindowTest, AReplayPlaysInTheWindow) {
    const std::string demo = "--replay '" + (kGameData / "replays" / "demo.json").string() + "'";
    Outcome headless = run("EscenaJuego", 90, demo + " --headless", kGameData);
    Outcome shot = run("EscenaJuego", 90, demo, kGameData);
    ASSERT_EQ(shot.status, 0) << shot.log;
    EXPECT_EQ(ending(shot.log), ending(headless.log)) << shot.log;
    EXPECT_EQ(ending(shot.log).find("Jugador ends at (9.50, 3.98, 10.50)"), std::string::npos)
        << "the player walked from where it woke: " << shot.log;
}

// A person watching a match in the window sees the match the headless program plays: the
// same trace, line for line, from the menu through the yard into the house and its first
// tool (40 s of the main road, which the window takes at its pace).
TEST_F(WindowTest, AMatchInTheWindowGivesTheHeadlessTrace) {
    const std::string road = "--replay '" + (kGameData / "replays" / "camino-facil.json").string() + "'";
    auto trace = [&](const std::string& mode) {
        std::filesystem::remove_all(folder / "prefs"); // each run starts as the first
        std::filesystem::path file = folder / ("trace-" + mode + ".jsonl");
        Outcome outcome =
            run("EscenaMenu", 2400, road + " --trace '" + file.string() + "' " + mode, kGameData);
        EXPECT_EQ(outcome.status, 0) << outcome.log;
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    };
    std::vector<nlohmann::json> headless = trace("--headless");
    std::vector<nlohmann::json> window = trace("");
    ASSERT_GT(headless.size(), 30u);
    EXPECT_EQ(headless.back()["scene"], "EscenaJuego") << headless.back();
    ASSERT_EQ(window.size(), headless.size());
    for (std::size_t i = 0; i < headless.size(); ++i)
        ASSERT_EQ(window[i], headless[i]) << "line " << i;
}

// The yard intro walks up the path: ten seconds in, the view is another one, the front door
// before the camera filling the middle of it.
TEST_F(WindowTest, TheYardsCameraWalksUpThePathToTheDoor) {
    Outcome start = run("EscenaPatio", 30, "", kGameData);
    Outcome late = run("EscenaPatio", 600, "", kGameData);
    ASSERT_EQ(late.status, 0) << late.log;
    ASSERT_FALSE(start.picture.rgba.empty() || late.picture.rgba.empty()) << late.log;
    int changed = 0, all = 0;
    for (int y = 0; y < 720; y += 4) {
        for (int x = 0; x < 1280; x += 4, ++all) {
            Pixel a = start.picture.at(x, y), b = late.picture.at(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    }
    EXPECT_GT(double(changed) / all, 0.3);
    auto door = [](const Picture& p) { // brown of the door: red above blue
        Pixel c = p.mean(640, 500, 30);
        return c.r > c.b + 10;
    };
    EXPECT_FALSE(door(start.picture));
    EXPECT_TRUE(door(late.picture));
}

// Without a sound device the sound libraries keep quiet; the game says it once.
TEST_F(WindowTest, WithoutASoundDeviceOnlyTheGamesWarningPrints) {
    Outcome shot = run("Caja", 1, "", kData, "alsa");
    ASSERT_EQ(shot.status, 0) << shot.log;
    if (shot.log.find("No sound device") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(shot.log.find("ALSA"), std::string::npos) << shot.log;
    EXPECT_EQ(shot.log.find("AL lib"), std::string::npos) << shot.log;
}

} // namespace

// The menu's quit button ends the program at once with status 0, the choice made before it
// on disk: a skin card chosen in the options, then quit, once the loading panel has gone.
TEST_F(WindowTest, QuitLeavesWithStatusZeroAndTheChoicesStored) {
    const std::string salir = "--replay '" + (kData / "replays" / "salir.json").string() + "'";
    Outcome run1 = run("EscenaMenu", 600, salir + " --headless", kGameData);
    EXPECT_EQ(run1.status, 0) << run1.log;
    EXPECT_NE(run1.log.find("ran 294 frames in EscenaMenu"), std::string::npos)
        << "the press at 4.9 s ends it";
    std::ifstream prefs(folder / "prefs" / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("\"SKIN_SELECCIONADA\": 1"), std::string::npos) << text.str();
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs" / "i.dat")) << "the language's save file";
}

// The menu laid out on a wide screen and on a tall phone's: each button is drawn where the
// canvas scaler puts it (its dark face just above its caption), and the difficulty picture
// in its colour. Points are in pixels from the top left; the scale is 2/3 on both screens.
TEST_F(WindowTest, TheMenuDrawsEachWidgetWhereTheLayoutPutsIt) {
    struct Widget {
        const char* name;
        int x, y; // its centre on the screen
    };
    struct Layout {
        const char* size;
        int width, height;
        std::vector<Widget> buttons;
        Widget picture;
    } layouts[] = {
        {"1280 720",
         1280,
         720,
         {{"Play", 640, 360},
          {"Options", 640, 440},
          {"Quit", 640, 520},
          {"Skin", 93, 507},
          {"Community", 1187, 507},
          {"Code", 93, 53},
          {"Language", 133, 253}},
         {"Dificil", 640, 247}},
        {"720 1280",
         720,
         1280,
         {{"Play", 360, 640},
          {"Options", 360, 720},
          {"Quit", 360, 800},
          {"Skin", 93, 1067},
          {"Community", 627, 1067},
          {"Code", 93, 53},
          {"Language", 133, 253}},
         {"Dificil", 360, 527}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.size);
        // After the loading panel and the interstitial that follows it.
        Outcome shot = run("EscenaMenu", 360, std::string("--window-size ") + layout.size, kGameData);
        ASSERT_EQ(shot.status, 0) << shot.log;
        ASSERT_EQ(shot.picture.width, layout.width) << shot.log;
        ASSERT_EQ(shot.picture.height, layout.height);
        for (const Widget& button : layout.buttons) {
            Pixel face = shot.picture.mean(button.x, button.y - 22, 3);
            EXPECT_LT(face.r, 70) << button.name;
            EXPECT_LT(face.g, 70) << button.name;
            EXPECT_LT(face.b, 70) << button.name;
        }
        Pixel picture = shot.picture.mean(layout.picture.x, layout.picture.y, 10);
        EXPECT_GT(picture.r, 120);
        EXPECT_LT(picture.b, 40);
    }
}

// The settings panel over the house, opened by a click on the HUD's button once Escape has
// let the mouse go, on a wide screen and on a tall phone's: the title, captions and buttons
// in light text, the sliders' fills and a toggle's mark where the layout puts them.
TEST_F(WindowTest, TheSettingsPanelDrawsEachControlWhereTheLayoutPutsIt) {
    struct Spot {
        const char* name;
        int x, y;
    };
    struct Layout {
        const char* size;
        const char* replay;
        std::vector<Spot> texts; // somewhere within a few pixels there is near-white text
        std::vector<Spot> marks; // the orange fills and the yellow mark
    } layouts[] = {
        {"1280 720",
         "abrir-ajustes-ancho.json",
         {{"Settings", 640, 127}, {"Resume", 507, 587}, {"Menu", 773, 587}},
         {{"Sensitivity", 433, 213}, {"Transparency", 433, 300}, {"Joystick", 470, 373}}},
        {"720 1280",
         "abrir-ajustes-alto.json",
         {{"Settings", 360, 407}, {"Resume", 227, 867}, {"Menu", 493, 867}},
         {{"Sensitivity", 153, 493}, {"Transparency", 153, 580}, {"Joystick", 190, 653}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.size);
        const std::string replay = "--replay '" + (kData / "replays" / layout.replay).string() + "'";
        Outcome shot = run("EscenaJuego", 560,
                           std::string("--window-size ") + layout.size + " " + replay + " --screenshot '" +
                               (folder / "shot.png").string() + "'",
                           kGameData);
        ASSERT_EQ(shot.status, 0) << shot.log;
        ASSERT_FALSE(shot.picture.rgba.empty()) << shot.log;
        EXPECT_NE(shot.log.find("\"pausa\":{\"contador\":1,\"escala\":0.0}"), std::string::npos) << shot.log;
        for (const Spot& text : layout.texts) {
            int brightest = 0;
            for (int y = text.y - 12; y <= text.y + 12; ++y) {
                for (int x = text.x - 12; x <= text.x + 12; ++x) {
                    Pixel p = shot.picture.at(x, y);
                    brightest = std::max(brightest, std::min({p.r, p.g, p.b}));
                }
            }
            EXPECT_GT(brightest, 200) << text.name;
        }
        for (const Spot& mark : layout.marks) {
            Pixel p = shot.picture.mean(mark.x, mark.y, 3);
            EXPECT_GT(p.r, 170) << mark.name;
            EXPECT_LT(p.b, 110) << mark.name;
        }
    }
}

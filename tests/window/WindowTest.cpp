// Runs the program in a window on a virtual display (Xvfb, Mesa's software renderer) over the
// scenes of tests/window/data and checks the screenshots it writes.
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The engine's image loader has the implementation.
#include <stb/stb_image.h>

namespace {

using namespace windowtest;

const std::filesystem::path kData = SEXTAHORA_SOURCE_DIR "/tests/window/data";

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

    Outcome run(const std::string& scene, int frames) {
        std::filesystem::path png = folder / "shot.png", log = folder / "log.txt";
        std::string command = fmt::format(
            "DISPLAY={} LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null '{}' --data-root '{}' --data-dir '{}' "
            "--scene {} --frames {} --screenshot '{}' > '{}' 2>&1",
            display.name(), SEXTAHORA_PROGRAM, kData.string(), (folder / "prefs").string(), scene, frames,
            png.string(), log.string());
        Outcome result;
        int status = std::system(command.c_str());
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        result.log = text.str();
        int channels = 0;
        if (unsigned char* data =
                stbi_load(png.c_str(), &result.picture.width, &result.picture.height, &channels, 4)) {
            result.picture.rgba.assign(data,
                                       data + std::size_t(result.picture.width * result.picture.height * 4));
            stbi_image_free(data);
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

} // namespace

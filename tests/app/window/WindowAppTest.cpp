// The window's frame loop, in the test's own process on a virtual display.
#include "tests/app/WindowTesting.h"

#include "app/window/WindowApp.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace windowtest;

// A replay steps 1/60 s of game time a frame and takes it on the wall clock, where nothing holds
// the frame rate (no vsync on the virtual display) and whatever rate the game asks for: 240
// frames take their 4 s, within 5%.
TEST(WindowApp, AReplayTakesItsGameTimeOnTheWallClock) {
    VirtualDisplay display;
    if (!display.use()) GTEST_SKIP() << "no Xvfb to draw on";
    for (int asked : {-1, 200}) {
        auto folder = freshFolder("window-app");
        engine::Runtime runtime(engine::RuntimeOptions{SEXTAHORA_DATA_DIR, folder});
        engine::Application::setTargetFrameRate(asked);
        auto app = app::WindowApp::open(runtime, {{"pacing", 320, 240}, 240, "", engine::Replay{}});
        ASSERT_TRUE(app);
        auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(app->run(), 0);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_NEAR(seconds, 4.0, 0.2) << "asked for " << asked << " frames a second";
        app.reset();
        std::filesystem::remove_all(folder);
    }
    engine::Application::setTargetFrameRate(-1);
}

} // namespace

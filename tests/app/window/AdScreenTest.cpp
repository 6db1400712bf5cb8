// The simulated SDK's interstitial drawn in the window: a death in the real house is followed,
// at the wake-up, by a full-screen ad with its close button; the button closes it.
#include "tests/app/WindowTesting.h"

#include "Scripts/Jugador.h"
#include "app/window/AdScreen.h"
#include "app/window/Window.h"
#include "app/window/WindowRenderer.h"
#include "sdk/ads/AdsService.h"
#include "tests/support/SceneWorld.h"

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;

constexpr int kWidth = 320, kHeight = 240;

// Colour channels run from 0 to 1 and pixels from 0 to 255, so 0.5 becomes 127.5 and readings from
// 122 to 133 pass.
void expectColour(const Pixel& p, const engine::Color& c, const char* what) {
    EXPECT_NEAR(p.r, c.r * 255.0f, 6.0f) << what;
    EXPECT_NEAR(p.g, c.g * 255.0f, 6.0f) << what;
    EXPECT_NEAR(p.b, c.b * 255.0f, 6.0f) << what;
}

} // namespace

TEST(Interstitial, ADeathInTheHouseIsFollowedByAFullScreenAdThatItsCloseButtonCloses) {
    // Declared before the window and the renderer, so it is destroyed after them: the X server
    // outlives everything that draws on it.
    VirtualDisplay display;
    if (!display.use()) GTEST_SKIP() << "no Xvfb to draw on";
    scenestest::Game game("window-ads");
    game::install(game.runtime);
    sdk::ads::SimulatedAds& ads = game.runtime.system<sdk::ads::AdsService>().simulate({});
    ads.setClosedByPerson(true);
    auto window = app::Window::open({"ads", kWidth, kHeight, false});
    ASSERT_TRUE(window);
    engine::Screen::setResolution(kWidth, kHeight, 96.0f);
    app::WindowRenderer renderer(std::filesystem::path(SEXTAHORA_DATA_DIR) / "shaders");
    ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
    // Draws without running a frame, so game time stands still. The pixels are read before the
    // swap, since the back buffer's contents are undefined after it.
    auto draw = [&] {
        renderer.draw(game.runtime, kWidth, kHeight);
        Picture picture;
        picture.rgba = window->readPixels(picture.width, picture.height);
        window->swap();
        return picture;
    };

    // 180 frames of 1/60 s make 3 s of game time.
    for (int i = 0; i < 180; ++i)
        game.runtime.frame(1.0f / 60.0f); // consent, initialisation and the loads
    Jugador* jugador = game.runtime.findObjectOfType<Jugador>();
    ASSERT_TRUE(jugador);
    jugador->morir(true);
    double death = game.runtime.clock().time;
    // The 6 s limit ends the wait when no ad comes, leaving the assertion below to report it.
    while (!ads.screen().fullScreen && game.runtime.clock().time < death + 6.0)
        game.runtime.frame(1.0f / 60.0f);
    ASSERT_TRUE(ads.screen().fullScreen) << "no interstitial after the death";
    EXPECT_NEAR(game.runtime.clock().time - death, 4.0, 0.1) << "at the wake-up";

    Picture shown = draw();
    expectColour(shown.mean(kWidth / 4, kHeight / 2, 3), app::kAdPanel, "the panel over the house");
    engine::Rect close = app::adCloseButton(kWidth, kHeight);
    // The rectangle's y counts from the bottom, the picture's rows from the top. With a top edge
    // at y 230, top is 240 - 230 + 3 = 13, and the mean of radius 1 reads rows 12 to 14, inside
    // the button.
    int left = int(close.x) + 3, top = kHeight - int(close.y + close.height) + 3;
    expectColour(shown.mean(left, top, 1), app::kAdClose, "the close button at the top right");

    ads.closeShownAd();
    for (int i = 0; i < 2; ++i)
        game.runtime.frame(1.0f / 60.0f);
    EXPECT_FALSE(ads.screen().fullScreen);
    Picture closed = draw();
    Pixel after = closed.mean(kWidth / 4, kHeight / 2, 3);
    // A difference of 6 levels in either blue or red is enough to pass.
    EXPECT_FALSE(std::abs(after.b - int(app::kAdPanel.b * 255.0f)) < 6 &&
                 std::abs(after.r - int(app::kAdPanel.r * 255.0f)) < 6)
        << "the house again";
}

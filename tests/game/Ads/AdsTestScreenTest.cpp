// The ads test screen's tiles: what each says and its grey, with ads off and with every
// placement ready; the banner toggle flips even when no banner shows.
#include "Ads/AdsTest.h"
#include "GameTypes.h"
#include "tests/support/AdsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using adstest::AdsWorld;

TEST(AdsTest, TheTilesSayWhetherEachPlacementIsReady) {
    game::registerTypes(); // the scenes of later tests need the data names
    struct Case {
        const char* name;
        bool adsDisabled;
        const char* interstitial;
        const char* reward;
        float grey;
    };
    for (Case c : {Case{"ads off", true, "Loading interstitial...", "Loading reward...", 0.6f},
                   Case{"ready", false, "Show Interstitial", "Show Reward", 1.0f}}) {
        SCOPED_TRACE(c.name);
        sdk::ads::SimulationSettings settings;
        // Ads are turned off in the simulated SDK's settings, not by a call to the manager.
        settings.adsDisabled = c.adsDisabled;
        AdsWorld world(settings);
        world.initialise();
        engine::GameObject& object = world.runtime.createObject("AdsTest");
        // The object stays inactive while its images and texts are filled in, so the screen does
        // not start working with empty references. It is activated once all three tiles are set.
        object.setActive(false);
        AdsTest& screen = object.addComponent<AdsTest>();
        // Makes the picture and its text as separate objects and stores them in the screen's
        // fields, which are passed by reference.
        auto tile = [&](const char* name, engine::Ref<engine::Image>& image,
                        engine::Ref<engine::TextElement>& text) {
            engine::GameObject& picture = world.runtime.createObject(name);
            image = &picture.addComponent<engine::Image>();
            text = &world.runtime.createObject(std::string(name) + "Texto").addComponent<engine::RichText>();
        };
        tile("Banner", screen.imgBanner, screen.txtBanner);
        tile("Interstitial", screen.imgInterstitial, screen.txtInterstitial);
        tile("Reward", screen.imgReward, screen.txtReward);
        object.setActive(true);
        world.frame();
        EXPECT_EQ(screen.txtBanner->text, "Try Show Banner");
        // The banner tile starts grey in both cases, because it follows the toggle and not whether
        // an ad is ready.
        EXPECT_FLOAT_EQ(screen.imgBanner->color.r, 0.6f);
        EXPECT_EQ(screen.txtInterstitial->text, c.interstitial);
        EXPECT_EQ(screen.txtReward->text, c.reward);
        // One colour channel is read from each tile; the grey applies to red, green and blue, and
        // alpha stays at 1.
        EXPECT_FLOAT_EQ(screen.imgInterstitial->color.g, c.grey);
        EXPECT_FLOAT_EQ(screen.imgReward->color.b, c.grey);
        EXPECT_FLOAT_EQ(screen.imgReward->color.a, 1.0f);
        screen.ToggleBanner();
        world.frame();
        EXPECT_EQ(screen.txtBanner->text, "Try Hide Banner");
        EXPECT_FLOAT_EQ(screen.imgBanner->color.r, 1.0f);
        // With ads off the tile already offers to hide, yet no banner is on the screen.
        EXPECT_EQ(world.sdk->screen().banners.size(), c.adsDisabled ? 0u : 1u);
    }
}

// The menu's loading panel on the ads manager with the simulated SDK: when it hides after
// consent (ads off, an interstitial ready, none ever, one ready during the fade, consent that
// never answers), whether the interstitial shows, and the staged bar.
#include "Scripts/CargandoMenu.h"
#include "GameTypes.h"
#include "tests/support/AdsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using adstest::AdsWorld;
using sdk::ads::AdFormat;

namespace {

struct Panel {
    explicit Panel(AdsWorld& world) {
        engine::GameObject& object = world.runtime.createObject("CargandoMenu");
        object.setActive(false);
        engine::GameObject& bar = world.runtime.createObject("BarraDeCarga");
        bar.transform().setParent(&object.transform());
        engine::GameObject& text = world.runtime.createObject("TextoCargando");
        text.transform().setParent(&object.transform());
        panel = &object.addComponent<CargandoMenu>();
        panel->loadingSlider = &bar.addComponent<engine::Image>();
        panel->loadingText = &engine::RectTransform::ensure(text);
        panel->panelCg = &object.addComponent<engine::CanvasGroup>();
        object.setActive(true);
    }
    bool up() const { return panel->gameObject().activeSelf(); }
    CargandoMenu* panel;
};

// Runs frames until the panel hides, giving the SDK its answers each frame from `from` on;
// the game time it hid at, or -1.
double hidesAt(AdsWorld& world, Panel& panel, double from = 0.0, double limit = 40.0) {
    while (panel.up() && world.runtime.clock().time < limit) {
        if (world.runtime.clock().time >= from) world.manual->releaseAll();
        world.frame();
    }
    return panel.up() ? -1.0 : world.runtime.clock().time;
}

// When consent closed, in game seconds.
double consentAt(AdsWorld& world) {
    return world.runtime.clock().time - world.ads->TimeSinceConsent();
}

} // namespace

TEST(CargandoMenu, HidesOneSecondAfterTheWaitEndsAndShowsTheInterstitialOnlyWhenItCan) {
    game::registerTypes(); // the scenes of later tests need the data names
    struct Case {
        const char* name;
        sdk::ads::SimulationSettings settings;
        bool interstitialHangs;
        double afterConsent; // from consent to hidden
        bool shown;
    };
    sdk::ads::SimulationSettings off;
    off.adsDisabled = true;
    const Case cases[] = {
        {"ads off", off, false, 1.0, false},
        {"an interstitial ready", {}, false, 1.0, true},
        {"no interstitial ever", {}, true, 16.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world(c.settings);
        if (c.interstitialHangs) world.sdk->scriptLoads(AdFormat::Interstitial, {{true, "", true}});
        Panel panel(world);
        double hidden = hidesAt(world, panel, 2.0);
        double consent = consentAt(world);
        EXPECT_NEAR(consent, 2.0, 0.05) << "answered at 2 s";
        EXPECT_NEAR(hidden - consent, c.afterConsent + (c.shown ? 0.1 : 0.0), 0.1);
        EXPECT_EQ(world.sdk->calls("interstitial.show").size(), c.shown ? 1u : 0u);
        EXPECT_FLOAT_EQ(panel.panel->panelCg->alpha, 0.0f);
        EXPECT_FLOAT_EQ(panel.panel->loadingSlider->fillAmount(), 1.0f);
    }
}

TEST(CargandoMenu, AnInterstitialReadyDuringTheFadeIsShownAtTheEnd) {
    game::registerTypes(); // the scenes of later tests need the data names
    AdsWorld world;
    world.sdk->scriptLoads(AdFormat::Interstitial, {{true}});
    Panel panel(world);
    // Consent and initialisation answered; the interstitial's load held back past the 15 s wait.
    world.frame();
    for (int i = 0; i < 4; ++i) {
        world.manual->releaseOne();
        world.frames(2);
    }
    ASSERT_TRUE(world.ads->ConsentFormClosed());
    double consent = consentAt(world);
    while (world.runtime.clock().time < consent + 15.6)
        world.frame();
    EXPECT_TRUE(panel.up());
    EXPECT_LT(panel.panel->panelCg->alpha, 1.0f) << "fading";
    world.manual->releaseAll();
    EXPECT_NEAR(hidesAt(world, panel) - consent, 16.0, 0.1);
    EXPECT_EQ(world.sdk->calls("interstitial.show").size(), 1u);
}

TEST(CargandoMenu, ConsentThatNeverAnswersIsGivenUpAndTheMenuOpens) {
    game::registerTypes(); // the scenes of later tests need the data names
    sdk::ads::SimulationSettings silent;
    silent.consent.answers = false;
    AdsWorld world(silent);
    Panel panel(world);
    EXPECT_NEAR(hidesAt(world, panel), CargandoMenu::kEsperaConsentimiento + 1.0, 0.1);
    EXPECT_FALSE(world.ads->ConsentFormClosed());
}

TEST(CargandoMenu, TheBarFillsInItsStagesWhileItWaits) {
    game::registerTypes(); // the scenes of later tests need the data names
    AdsWorld world;
    world.sdk->scriptLoads(AdFormat::Interstitial, {{true, "", true}});
    Panel panel(world);
    struct Stage {
        double at;
        float fill;
    };
    for (Stage s :
         {Stage{2.0, 0.15f}, Stage{4.0, 0.3f}, Stage{6.0, 0.4f}, Stage{8.0, 0.5f}, Stage{12.0, 0.6f}}) {
        while (world.runtime.clock().time < s.at - 1e-6) {
            world.manual->releaseAll();
            world.frame();
        }
        EXPECT_NEAR(panel.panel->loadingSlider->fillAmount(), s.fill, 0.01f) << s.at;
    }
    EXPECT_TRUE(panel.up());
}

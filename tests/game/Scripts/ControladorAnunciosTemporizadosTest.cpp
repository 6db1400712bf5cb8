// The timed interstitials: the countdown after each interval, its texts in both languages,
// the pause, and the final door that stops them.
#include "Scripts/ControladorAnunciosTemporizados.h"
#include "GameTypes.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/ManagerIdioma.h"
#include "tests/support/AdsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>
#include <limits>

using adstest::AdsWorld;

namespace {

// Runs the timed-ad controller in a simulated world and checks its countdown label, its requests
// to the ad SDK and the time set for the next ad. Timed builds the door, language object and
// label, links them to the controller and notes the clock; untilCountdown then moves the world on
// until the label shows, and the tests step frame by frame from there. The door and the language
// go through static pointers that each Timed sets anew, so a Timed is good only with the world it
// was built on, and that world must outlive it.
struct Timed {
    explicit Timed(AdsWorld& world, const char* idioma = "es") {
        world.initialise();
        engine::GameObject& door = world.runtime.createObject("PuertaFinal");
        door.setActive(false);
        PuertaFinal::puertaFinal = &door.addComponent<PuertaFinal>();
        engine::GameObject& language = world.runtime.createObject("ManagerIdioma");
        language.setActive(false);
        ManagerIdioma::managerIdioma = &language.addComponent<ManagerIdioma>();
        ManagerIdioma::managerIdioma->idioma = idioma;
        engine::GameObject& label = world.runtime.createObject("IndicadorAnuncio");
        // Must start hidden: untilCountdown takes an active label as the sign that a countdown has
        // begun.
        label.setActive(false);
        controller =
            &world.runtime.createObject("Controlador").addComponent<ControladorAnunciosTemporizados>();
        controller->indicador_se_mostrara_anuncio = &label.addComponent<engine::RichText>();
        controller->Enable();
        // Read right after Enable with no frame between, so the first interval can be measured
        // from here.
        start = world.runtime.clock().time;
    }
    bool labelShown() const { return controller->indicador_se_mostrara_anuncio->gameObject().activeSelf(); }
    std::string label() const { return controller->indicador_se_mostrara_anuncio->text; }

    ControladorAnunciosTemporizados* controller;
    double start;
};

// Frames, with the SDK answering each, until the label shows or the time runs out.
bool untilCountdown(AdsWorld& world, Timed& timed, double seconds) {
    // The end is fixed on entry, so the seconds count from the call. The label is looked at after
    // each release; with zero seconds no frame runs and the answer is false.
    for (double end = world.runtime.clock().time + seconds; world.runtime.clock().time < end;) {
        world.release();
        if (timed.labelShown()) return true;
    }
    return false;
}

} // namespace

TEST(ControladorAnunciosTemporizados, CountsDownSixToOneAfterEachIntervalThenShowsTheAd) {
    game::registerTypes(); // the scenes of later tests need the data names
    AdsWorld world;
    Timed timed(world);
    // Together the two waits bracket the interval: no label up to 119.9 s, then one by about 120.1
    // s.
    EXPECT_FALSE(untilCountdown(world, timed, 119.9));
    ASSERT_TRUE(untilCountdown(world, timed, 0.2));
    EXPECT_NEAR(world.runtime.clock().time - timed.start, 120.0, 0.05);
    std::vector<std::string> labels;
    int framesOfSix = 0;
    while (timed.labelShown()) {
        // Only a change of text is stored, so each number appears once however many frames it
        // lasts; a number coming back later would add an entry and fail the comparison.
        if (labels.empty() || labels.back() != timed.label()) labels.push_back(timed.label());
        // The comparison adds 1 for a frame that reads six and 0 otherwise.
        framesOfSix += timed.label() == "Se mostrara un anuncio en 6...";
        // Plain frames, without release, leave the ad open once requested, so its closing can be
        // timed separately below.
        world.frame();
    }
    EXPECT_EQ(framesOfSix, 1);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Se mostrara un anuncio en 6...", "Se mostrara un anuncio en 5...",
                                        "Se mostrara un anuncio en 4...", "Se mostrara un anuncio en 3...",
                                        "Se mostrara un anuncio en 2...", "Se mostrara un anuncio en 1..."}));
    EXPECT_EQ(world.sdk->calls("interstitial.show").size(), 1u);
    world.release(); // the ad closes
    double closed = world.runtime.clock().time;
    // The next interval runs from the closing of the ad, not from the moment it was requested.
    EXPECT_NEAR(timed.controller->siguiente_anuncio_timestamp, closed + 120.0, 0.05);
    EXPECT_FALSE(untilCountdown(world, timed, 119.8));
    EXPECT_TRUE(untilCountdown(world, timed, 0.3));
}

TEST(ControladorAnunciosTemporizados, TheCountdownReadsInTheLanguageOfTheGame) {
    game::registerTypes(); // the scenes of later tests need the data names
    struct Case {
        const char* idioma;
        const char* three;
    };
    // French stands for a language without a text of its own here: it gets the Spanish one.
    for (Case c : {Case{"en", "An ad will be shown in 3..."}, Case{"es", "Se mostrara un anuncio en 3..."},
                   Case{"fr", "Se mostrara un anuncio en 3..."}}) {
        SCOPED_TRACE(c.idioma);
        AdsWorld world;
        Timed timed(world, c.idioma);
        ASSERT_TRUE(untilCountdown(world, timed, 121.0));
        double begun = world.runtime.clock().time;
        // Six lasts a single frame; with a second for each number after it, five runs to 1 s, four
        // to 2 s and three to 3 s, so 2.5 s lands in the middle of three.
        while (world.runtime.clock().time < begun + 2.5)
            world.frame();
        EXPECT_EQ(timed.label(), c.three);
    }
}

TEST(ControladorAnunciosTemporizados, WhilePausedTheCountdownStandsStillOnScreen) {
    game::registerTypes(); // the scenes of later tests need the data names
    AdsWorld world;
    Timed timed(world);
    ASSERT_TRUE(untilCountdown(world, timed, 121.0));
    world.frames(90);
    std::string frozen = timed.label();
    // Changed only after the ASSERT above, so a failed wait can't return with time stopped. The
    // scale is set through a static call, hence the reset at the end.
    engine::Time::setTimeScale(0.0f);
    world.frames(600);
    EXPECT_TRUE(timed.labelShown());
    EXPECT_EQ(timed.label(), frozen);
    EXPECT_TRUE(world.sdk->calls("interstitial.show").empty());
    engine::Time::setTimeScale(1.0f);
}

TEST(ControladorAnunciosTemporizados, TheFinalDoorOpenStopsTheTimedAdsForGood) {
    game::registerTypes(); // the scenes of later tests need the data names
    for (bool duringCountdown : {true, false}) {
        SCOPED_TRACE(duringCountdown ? "opened during the countdown" : "open when the ad is due");
        AdsWorld world;
        Timed timed(world);
        if (duringCountdown) {
            ASSERT_TRUE(untilCountdown(world, timed, 121.0));
            PuertaFinal::puertaFinal->abierta = true;
            // Opening the door doesn't have to hide the label at once; the loop waits for it to
            // go, and one more frame passes before the timestamp is read.
            while (timed.labelShown())
                world.frame();
            world.frame();
            // The largest float stands for a time that never comes, so no later interval can fall
            // due.
            EXPECT_EQ(timed.controller->siguiente_anuncio_timestamp, std::numeric_limits<float>::max());
        } else {
            PuertaFinal::puertaFinal->abierta = true;
        }
        // 300 s spans two whole intervals of 120 s, so an ad merely put off by one would still
        // show up.
        EXPECT_FALSE(untilCountdown(world, timed, 300.0));
        EXPECT_TRUE(world.sdk->calls("interstitial.show").empty());
    }
}

TEST(ControladorAnunciosTemporizados, AnAdThatCannotShowAfterTheCountdownPutsTheNextOneAFullIntervalLater) {
    game::registerTypes(); // the scenes of later tests need the data names
    AdsWorld world;
    Timed timed(world);
    ASSERT_TRUE(untilCountdown(world, timed, 121.0));
    // Switched off only once the countdown is running, so the refusal comes at its end and not
    // before it starts.
    world.ads->AdsDisabled(true);
    while (timed.labelShown())
        world.frame();
    world.frame();
    double refused = world.runtime.clock().time;
    EXPECT_TRUE(world.sdk->calls("interstitial.show").empty());
    EXPECT_NEAR(timed.controller->siguiente_anuncio_timestamp, refused + 120.0, 0.05);
    world.ads->AdsDisabled(false);
    // Ads are allowed again at once, yet the countdown must still wait the full interval: nothing
    // for 119.8 s, then the label within the next 0.3 s.
    EXPECT_FALSE(untilCountdown(world, timed, 119.8));
    EXPECT_TRUE(untilCountdown(world, timed, 0.3));
}

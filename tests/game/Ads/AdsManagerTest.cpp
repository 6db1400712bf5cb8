// The ads manager on the simulated SDK, reports held until the test releases them: consent
// and what the networks are told, initialisation, the placements, and every show's callback
// once, on the main thread, in a later frame.
#include "tests/support/AdsWorld.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include "tests/support/NullReferences.h"

#include <gtest/gtest.h>
#include <thread>

using adstest::AdsWorld;
using sdk::ads::AdFormat;
using sdk::ads::ConsentStatus;
using sdk::ads::ShowReport;
using Result = AdsManager::RewardedResult;

namespace {

// The other simulation fields keep their defaults, so a case differs from a plain world only in
// its consent outcome. With updateError left empty, no consent error is expected in the log.
sdk::ads::SimulationSettings consent(ConsentStatus status, bool canRequestAds, std::string updateError = "") {
    sdk::ads::SimulationSettings s;
    s.consent.status = status;
    s.consent.canRequestAds = canRequestAds;
    s.consent.updateError = std::move(updateError);
    return s;
}

} // namespace

TEST(AdsManager, TheNetworksAreToldTheUsersAnswerAndOnlyAdsThatMayBeRequestedAreLoaded) {
    const std::vector<std::string> consented = {"network1 gdpr.consent=true", "network1 privacy.consent=true",
                                                "network2 ccpa=true", "network3 do_not_sell=false"};
    // network3's flag runs the other way round: do_not_sell is true when consent is missing, while
    // the flags of the other two networks are false.
    const std::vector<std::string> notConsented = {"network1 gdpr.consent=false",
                                                   "network1 privacy.consent=false", "network2 ccpa=false",
                                                   "network3 do_not_sell=true"};
    struct Case {
        const char* name;
        sdk::ads::SimulationSettings settings;
        std::vector<std::string> networks;
        bool initialised;
    };
    // Two separate answers drive each case. The status decides what the networks are told:
    // Obtained and NotRequired count as consent, Required and Unknown do not. canRequestAds alone
    // decides whether the SDK is initialised. A failed update overrides the status, so Obtained
    // together with "offline" is still passed on as no consent.
    const Case cases[] = {
        {"consent obtained", consent(ConsentStatus::Obtained, true), consented, true},
        {"consent not required where the user lives", consent(ConsentStatus::NotRequired, true), consented,
         true},
        {"no consent given, limited ads allowed", consent(ConsentStatus::Required, true), notConsented, true},
        {"status unknown", consent(ConsentStatus::Unknown, true), notConsented, true},
        {"refused: no ads may be requested", consent(ConsentStatus::Required, false), {}, false},
        {"the update fails, ads still allowed", consent(ConsentStatus::Obtained, true, "offline"),
         notConsented, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world(c.settings);
        world.initialise();
        EXPECT_TRUE(world.ads->ConsentFormClosed());
        // Comparing whole vectors also fixes the order in which the networks are told. In the
        // refused case the list is empty, so no network hears anything.
        EXPECT_EQ(world.sdk->calls("network"), c.networks);
        EXPECT_EQ(world.sdk->calls("initialize").size(), c.initialised ? 1u : 0u);
        EXPECT_EQ(world.sdk->calls("load interstitial").size(), c.initialised ? 1u : 0u);
        EXPECT_EQ(world.ads->CanShowInterstitial(AdsKeys::kInterstitialGame), c.initialised);
        EXPECT_EQ(world.log.errors("No se pudo resolver el consentimiento: offline"),
                  c.settings.consent.updateError.empty() ? 0 : 1);
    }
}

TEST(AdsManager, ConsentClosesOnTheFrameAfterTheAnswerAndItsClockStandsStillWhilePaused) {
    AdsWorld world;
    // One frame is enough for the manager to send its consent request, whose answer then waits in
    // the manual delivery until it is released.
    world.frame();
    world.manual->releaseAll();
    EXPECT_FALSE(world.ads->ConsentFormClosed()) << "the answer came on another thread, between frames";
    EXPECT_EQ(world.ads->TimeSinceConsent(), 0.0f);
    world.frame();
    EXPECT_TRUE(world.ads->ConsentFormClosed());
    world.frames(60);
    // 60 frames of 1/60 s make 1.0 s. The tolerance of 1e-3 is smaller than one frame (about
    // 0.0167 s), so a clock that also counted the frame in which consent closed would read about
    // 1.0167 and fail here.
    EXPECT_NEAR(world.ads->TimeSinceConsent(), 1.0f, 1e-3f);
    engine::Time::setTimeScale(0.0f);
    world.frames(60);
    EXPECT_NEAR(world.ads->TimeSinceConsent(), 1.0f, 1e-3f);
    // The scale is set through a static call and not on this world, so it is put back before the
    // test ends. The checks above are EXPECTs, which do not return early, so this line is reached
    // even when one of them fails.
    engine::Time::setTimeScale(1.0f);
}

TEST(AdsManager, CallbacksWaitingForInitialisationRunOnceEachAfterThePreloads) {
    AdsWorld world;
    std::vector<std::size_t> loadsSeen;
    // Each run records how many loads the SDK had been asked for by then. The interstitial and the
    // rewarded ad make 2; the banner is journalled as createBanner and does not count.
    auto callback = [&] { loadsSeen.push_back(world.sdk->calls("load ").size()); };
    // The same callable is registered twice on purpose: registrations are not merged, so it has to
    // run twice.
    world.ads->RegisterOnInitialized(callback);
    world.ads->RegisterOnInitialized(callback);
    // A null callback is accepted while waiting and must not stop the other two from running.
    world.ads->RegisterOnInitialized(nullptr);
    world.initialise();
    EXPECT_EQ(loadsSeen, (std::vector<std::size_t>{2, 2})) << "twice, each after both full-screen loads";
    world.ads->RegisterOnInitialized(callback);
    EXPECT_EQ(loadsSeen.size(), 3u) << "once initialised, inside the call";
    // Two more seconds of frames would show a callback that was kept in the list and run again.
    world.frames(120);
    EXPECT_EQ(loadsSeen.size(), 3u);
}

TEST(AdsManager, WithoutAnInitialisationStatusNothingLoadsAndNoWaitingCallbackRuns) {
    sdk::ads::SimulationSettings settings;
    settings.initialization.succeeds = false;
    AdsWorld world(settings);
    int ran = 0;
    world.ads->RegisterOnInitialized([&] { ++ran; });
    world.initialise();
    // 25 s reaches beyond the first 20 s pass of the reload routine, so neither the preloads nor
    // that routine may request an ad.
    world.frames(60 * 25);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(world.sdk->calls("load ").empty());
    EXPECT_TRUE(world.sdk->calls("createBanner").empty());
    int inside = 0;
    // A show must still answer when initialisation never completes, otherwise a caller that waits
    // for the callback to carry on would wait forever.
    world.ads->ShowInterstitial(AdsKeys::kInterstitialGame, [&] { ++inside; });
    EXPECT_EQ(inside, 1);
}

TEST(AdsManager, NamesOutsideTheGamesPlacementsAreRefusedWithTheirError) {
    AdsWorld world;
    struct Case {
        std::string name;
        bool valid;
        const char* error;
    };
    // The last name lacks one letter of INTERSTITIAL_GAME, so a near match has to be refused like
    // any unknown name. The test-ad name has its own message, separate from the unknown one.
    const Case cases[] = {
        {"BANNER_MENU_BOTTOM_RIGHT", true, nullptr},
        {"INTERSTITIAL_GAME", true, nullptr},
        {"REWARD_RELOAD_SHOTGUN", true, nullptr},
        {"", false, "Ads: El nombre de anuncio es nulo o \"\""},
        {"_TEST_AD", false,
         "Ads: Se ha intentado utilizar el anuncio de prueba `_TEST_AD` en modo produccion"},
        {"INTERSTITAL_GAME", false, "Ads: No existe unidad de anuncio con el nombre `INTERSTITAL_GAME`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One world serves every case and its log keeps growing, so the total is taken before the
        // call and only the difference is compared.
        int before = world.log.errors();
        EXPECT_EQ(world.ads->IsAdUnitNameValid(c.name), c.valid);
        EXPECT_EQ(world.log.errors(), before + (c.valid ? 0 : 1));
        if (c.error) {
            EXPECT_EQ(world.log.errors(c.error), 1);
        }
    }
}

TEST(AdsManager, OneBannerIsUpAtATimeAndALoadedBannerStaysHiddenUntilAsked) {
    AdsWorld world;
    world.ads->HideBanners();
    EXPECT_EQ(world.log.count(engine::LogType::Log, "Hiding"), 0) << "nothing before initialisation";
    world.initialise();
    EXPECT_EQ(world.sdk->calls("banner.hide"), (std::vector<std::string>{"banner.hide banner-id"}))
        << "the loaded report hides it";
    EXPECT_EQ(world.log.count(engine::LogType::Log,
                              "Banner `BANNER_MENU_BOTTOM_RIGHT` with size [320, 50] loaded at bottom-right"),
              1);
    // The banner is loaded but hidden at this point; from here on it takes an explicit ShowBanner
    // to put it on the screen.
    EXPECT_TRUE(world.sdk->screen().banners.empty());
    world.ads->ShowBanner(AdsKeys::kBannerMenuBottomRight);
    int lines = int(world.log.lines().size());
    world.ads->ShowBanner(AdsKeys::kBannerMenuBottomRight);
    EXPECT_EQ(int(world.log.lines().size()), lines) << "already up: nothing, not even a line";
    ASSERT_EQ(world.sdk->screen().banners.size(), 1u);
    EXPECT_TRUE(world.ads->BannerVisible());
    // Turning ads off acts on later shows only. Taking down a banner that is already up remains
    // the job of HideBanners.
    world.ads->AdsDisabled(true);
    EXPECT_EQ(world.sdk->screen().banners.size(), 1u) << "ads turned off leave the banner up";
    world.ads->HideBanners();
    EXPECT_TRUE(world.sdk->screen().banners.empty());
    EXPECT_FALSE(world.ads->BannerVisible());
    world.ads->ShowBanner(AdsKeys::kBannerMenuBottomRight);
    EXPECT_TRUE(world.sdk->screen().banners.empty()) << "no show while ads are off";
}

TEST(AdsManager, EveryInterstitialCallbackRunsOnceOnTheMainThread) {
    struct Case {
        const char* name;
        std::vector<ShowReport> reports;
        bool together; // each report on its own thread, at once
    };
    const Case cases[] = {
        {"closed", {ShowReport::Closed}, false},
        {"failed", {ShowReport::Failed}, false},
        {"closed and failed from two threads", {ShowReport::Closed, ShowReport::Failed}, true},
        {"failed and closed from two threads", {ShowReport::Failed, ShowReport::Closed}, true},
        {"closed twice from two threads", {ShowReport::Closed, ShowReport::Closed}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        world.initialise();
        // The script has to be in place before the show starts, because it sets which reports the
        // SDK sends for that show.
        world.sdk->scriptShows(AdFormat::Interstitial, c.reports);
        std::vector<std::thread::id> calls;
        world.ads->ShowInterstitial(AdsKeys::kInterstitialGame,
                                    [&] { calls.push_back(std::this_thread::get_id()); });
        // Starting a show that can go ahead must not run the callback; it waits for a report and
        // then for a frame.
        EXPECT_TRUE(calls.empty());
        // Mostrando holds the placement name from the call until the show has ended, and is empty
        // again after the frame that handles the report.
        EXPECT_EQ(world.ads->Mostrando(), AdsKeys::kInterstitialGame);
        EXPECT_FALSE(world.ads->CanShowInterstitial(AdsKeys::kInterstitialGame)) << "the one on the screen";
        // releaseTogether makes the reports race, each on its own thread, while releaseAll hands
        // them over without that race.
        if (c.together)
            world.manual->releaseTogether();
        else
            world.manual->releaseAll();
        EXPECT_TRUE(calls.empty()) << "not on the SDK's threads";
        world.frame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::this_thread::get_id());
        // In the cases with two reports, a second one that was not ignored would run the callback
        // again in these extra frames.
        world.frames(3);
        EXPECT_EQ(calls.size(), 1u);
        // Two reports for one show must still lead to a single destroy, since the ad object is
        // gone after the first.
        EXPECT_EQ(world.sdk->calls("interstitial.destroy").size(), 1u);
        // One load is the preload made at initialisation and the other is the reload that follows
        // the show, also when the show failed.
        EXPECT_EQ(world.sdk->calls("load interstitial").size(), 2u) << "reloaded after the show";
        EXPECT_EQ(world.sdk->misuses(), 0);
        EXPECT_FALSE(world.ads->Mostrando());
        // The count is 1 in the failed case too, so it does not tell whether the player saw the
        // ad.
        EXPECT_EQ(world.ads->IntersticialesMostrados(), 1);
        for (const auto& call : world.sdk->journal()) {
            // Only the consent form is asked for where the update answered.
            if (call.text != "loadAndShowConsentFormIfRequired") {
                // Calls into the SDK must come from the main thread even when the reports that
                // caused them arrived on other threads.
                EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.text;
            }
        }
    }
}

TEST(AdsManager, TheSdkIsShutDownBeforeTheManagerGoesSoNoReportReachesIt) {
    AdsWorld world;
    world.frame();
    EXPECT_EQ(world.manual->pending(), 1u) << "the consent update in flight";
    world.runtime.destroy(world.ads->gameObject());
    world.frame();
    // The queue is empty before anything is released: destroying the manager has dropped the
    // waiting consent answer, so the releaseAll below has nothing to deliver. A surviving answer
    // could have led on to initialisation.
    EXPECT_EQ(world.manual->pending(), 0u);
    world.manual->releaseAll();
    world.frame();
    EXPECT_TRUE(world.sdk->calls("initialize").empty());
}

TEST(AdsManager, AnInterstitialThatCannotShowRunsItsCallbackInsideTheCall) {
    struct Case {
        const char* name;
        std::function<void(AdsWorld&)> before;
        std::string placement;
        const char* error;
    };
    auto initialised = [](AdsWorld& w) { w.initialise(); };
    // A null error means that the log is not examined for that case; the callback count is checked
    // for all of them.
    const Case cases[] = {
        {"before initialisation", [](AdsWorld&) {}, AdsKeys::kInterstitialGame, nullptr},
        {"ads off",
         [&](AdsWorld& w) {
             initialised(w);
             w.ads->AdsDisabled(true);
         },
         AdsKeys::kInterstitialGame, nullptr},
        {"an unknown name", initialised, "OTRO", "No existe unidad de anuncio con el nombre `OTRO`"},
        {"still loading",
         [](AdsWorld& w) {
             // Under this script the load has no outcome yet when the show is asked for. That
             // gives a different message from a load that has failed, as in the next case.
             w.sdk->scriptLoads(AdFormat::Interstitial, {{true, "", true}});
             w.initialise();
         },
         AdsKeys::kInterstitialGame,
         "Error al mostrar el interstitial `INTERSTITIAL_GAME`: No existe o aun no ha sido cargado"},
        {"its load failed",
         [](AdsWorld& w) {
             w.sdk->scriptLoads(AdFormat::Interstitial, {{false, "No fill"}});
             w.initialise();
         },
         AdsKeys::kInterstitialGame,
         "Error al mostrar el interstitial `INTERSTITIAL_GAME`: Aun no ha sido cargado"},
        {"already on the screen",
         [](AdsWorld& w) {
             w.initialise();
             // The first show is given no callback, so the count below belongs only to the second
             // call, the one that is refused.
             w.ads->ShowInterstitial(AdsKeys::kInterstitialGame);
         },
         AdsKeys::kInterstitialGame,
         "Error al mostrar el interstitial `INTERSTITIAL_GAME`: Ya esta siendo mostrado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        c.before(world);
        int calls = 0;
        world.ads->ShowInterstitial(c.placement, [&] { ++calls; });
        // No frame has run since the call, so a count of 1 means the callback ran before
        // ShowInterstitial returned.
        EXPECT_EQ(calls, 1);
        if (c.error) {
            EXPECT_EQ(world.log.errors(c.error), 1);
        }
        // In the last case the first show is still waiting for its report. Delivering it now ends
        // that show and must not run the refused call's callback a second time.
        world.release();
        world.frames(2);
        EXPECT_EQ(calls, 1);
    }
}

TEST(AdsManager, WithImmediateAdsInADevelopmentBuildShowsAnswerAtOnce) {
    auto asset = adstest::placements();
    // The asset has the switch on in both worlds; what differs is the development flag of the
    // world.
    asset->immediateAds = true;
    for (bool development : {true, false}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        AdsWorld world({}, asset, development);
        // Neither world is initialised, so no ad has been loaded. In the development build the
        // switch alone makes the placement showable, and in the release build it is ignored.
        EXPECT_EQ(world.ads->CanShowInterstitial(AdsKeys::kInterstitialGame), development);
        // An empty optional tells a callback that never ran from one that gave a result. As no
        // frame follows the call, the result has to arrive inside it.
        std::optional<Result> result;
        world.ads->ShowRewarded(AdsKeys::kRewardReloadShotgun, [&](Result r) { result = r; });
        EXPECT_EQ(result, development ? Result::REWARD : Result::FAILED);
    }
}

TEST(AdsManager, AnInterstitialWithoutReloadShowsOncePerRun) {
    auto asset = adstest::placements();
    asset->interstitials[0].reloadAfterShow = false;
    AdsWorld world({}, asset);
    world.initialise();
    world.ads->ShowInterstitial(AdsKeys::kInterstitialGame);
    world.release();
    // 45 s covers the reload routine's passes at 20 s and 40 s, so the single load counted below
    // is the preload and no pass has added another.
    world.frames(60 * 45);
    EXPECT_EQ(world.sdk->calls("load interstitial").size(), 1u);
    EXPECT_FALSE(world.ads->CanShowInterstitial(AdsKeys::kInterstitialGame));
}

TEST(AdsManager, EveryRewardedShowGivesOneResult) {
    struct Case {
        const char* name;
        std::vector<ShowReport> reports;
        bool together;
        Result result;
    };
    // The reward depends on an Earned report that arrives before the ad closes. Closed alone is
    // SKIPPED, and FAILED is for an ad that could not be shown.
    const Case cases[] = {
        {"earned, then closed", {ShowReport::Earned, ShowReport::Closed}, false, Result::REWARD},
        {"closed without the reward", {ShowReport::Closed}, false, Result::SKIPPED},
        {"failed to show", {ShowReport::Failed}, false, Result::FAILED},
        {"failed and closed from two threads",
         {ShowReport::Failed, ShowReport::Closed},
         true,
         Result::FAILED},
        {"closed twice from two threads", {ShowReport::Closed, ShowReport::Closed}, true, Result::SKIPPED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        world.initialise();
        world.sdk->scriptShows(AdFormat::Rewarded, c.reports);
        std::vector<Result> results;
        world.ads->ShowRewarded(AdsKeys::kRewardReloadShotgun, [&](Result r) { results.push_back(r); });
        if (c.together)
            world.manual->releaseTogether();
        else
            world.manual->releaseAll();
        world.frames(3);
        // The arrival order of the two threads is not fixed: Failed first gives FAILED and Closed
        // first gives SKIPPED. Both are accepted, so the table's result is not consulted for this
        // case.
        if (c.together && c.reports[0] == ShowReport::Failed) {
            // Whichever came first ends the show.
            ASSERT_EQ(results.size(), 1u);
            EXPECT_NE(results[0], Result::REWARD);
        } else {
            EXPECT_EQ(results, std::vector<Result>{c.result});
        }
        EXPECT_EQ(world.sdk->calls("rewarded.destroy").size(), 1u);
        EXPECT_EQ(world.sdk->calls("load rewarded").size(), 2u) << "always loaded again";
        EXPECT_EQ(world.sdk->misuses(), 0);
        // Only a REWARD raises this count; skipped and failed shows leave it at 0.
        EXPECT_EQ(world.ads->RecompensasOtorgadas(), results[0] == Result::REWARD ? 1 : 0);
    }
}

// A completion that uses a reference that is none is the manager's one error, named as an SDK
// completion; the completions after it in the same frame still run, and it never runs again.
TEST(AdsManager, ACompletionUsingANoneReferenceIsOneErrorAndTheOthersStillRun) {
    // Declared before the world, so it is destroyed after it and still stands while the world is
    // being torn down.
    testsupport::ExpectNullReferences expected;
    AdsWorld world;
    world.initialise();
    world.sdk->scriptShows(AdFormat::Interstitial, {ShowReport::Closed});
    world.sdk->scriptShows(AdFormat::Rewarded, {ShowReport::Closed});
    engine::Ref<engine::Transform> gone;
    int closedCalls = 0;
    std::vector<Result> results;
    // The count goes up before the empty reference is used, so it records the run although the
    // line after it fails.
    world.ads->ShowInterstitial(AdsKeys::kInterstitialGame, [&] {
        ++closedCalls;
        gone->position();
    });
    // The rewarded show starts while the interstitial is still up. Both reports are then released
    // before the next frame, which puts the two completions in line together.
    world.ads->ShowRewarded(AdsKeys::kRewardReloadShotgun, [&](Result r) { results.push_back(r); });
    world.manual->releaseAll();
    world.frames(4);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(results, std::vector<Result>{Result::SKIPPED});
    EXPECT_EQ(expected.seen(), 1);
    EXPECT_EQ(world.log.errors("null reference in AdsManager of 'AdsManager', SDK completion"), 1);
    // The placement is free again even though its callback failed, so one faulty callback does not
    // block later interstitials.
    EXPECT_FALSE(world.ads->Mostrando());
}

TEST(AdsManager, ARewardedAdThatIsNotLoadedFailsInsideTheCallWithItsReason) {
    AdsWorld world;
    world.sdk->scriptLoads(AdFormat::Rewarded, {{false, "No fill"}});
    world.initialise();
    std::vector<Result> results;
    world.ads->ShowRewarded(AdsKeys::kRewardReloadShotgun, [&](Result r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<Result>{Result::FAILED});
    EXPECT_EQ(
        world.log.errors("Error al mostrar el recompensado `REWARD_RELOAD_SHOTGUN`: Aun no ha sido cargado"),
        1);
}

TEST(AdsManager, AFailedLoadIsRequestedAgainAtEachPassOfTheReloadRoutineUntilItLoads) {
    AdsWorld world;
    // The outcomes are used in order: the preload fails, the request at 20 s fails and the one at
    // 40 s loads.
    world.sdk->scriptLoads(AdFormat::Interstitial, {{false, "No fill"}, {false, "No fill"}, {true}});
    world.initialise();
    auto requests = [&] { return world.sdk->calls("load interstitial").size(); };
    auto runFor = [&](float seconds) {
        // Each release counts as one frame of 1/60 s. Adding 0.5 rounds to the nearest frame, so
        // 19.5 s gives 1170 frames and float error cannot drop one.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
            world.release();
    };
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(world.log.errors("Ads: No fill"), 1);
    // A failed load is not retried at once: after 19.5 s the preload is still the only request.
    // The next second moves the clock to 20.5 s, just past the pass.
    runFor(19.5f);
    EXPECT_EQ(requests(), 1u);
    runFor(1.0f);
    EXPECT_EQ(requests(), 2u) << "the 20 s pass";
    engine::Time::setTimeScale(0.0f);
    runFor(30.0f);
    EXPECT_EQ(requests(), 2u) << "paused, the routine stands still";
    engine::Time::setTimeScale(1.0f);
    // The 30 s spent paused do not count, so the routine stands at 20.5 + 20 = 40.5 s.
    runFor(20.0f);
    EXPECT_EQ(requests(), 3u) << "the 40 s pass";
    EXPECT_TRUE(world.ads->CanShowInterstitial(AdsKeys::kInterstitialGame));
    // This reaches 65.5 s, beyond the 60 s pass, which must leave a loaded ad alone.
    runFor(25.0f);
    EXPECT_EQ(requests(), 3u);
}

TEST(AdsManager, ADeferredPlacementIsRequestedAtTheFirstPassOnceItsTimeSinceConsentHasPassed) {
    auto asset = adstest::placements();
    asset->interstitials[0].loadDeferred = true;
    // The 30 s limit falls between two passes, so the request goes out at 40 s: the limit sets the
    // earliest time and the pass decides the actual one.
    asset->interstitials[0].deferredLoadTime = 30.0f;
    AdsWorld world({}, asset);
    world.initialise();
    auto requests = [&] { return world.sdk->calls("load interstitial").size(); };
    EXPECT_EQ(requests(), 0u);
    // 39 s is already past the limit of 30 s, but no pass has run since the one at 20 s.
    for (int i = 0; i < 60 * 39; ++i)
        world.release();
    EXPECT_EQ(requests(), 0u) << "the 20 s pass finds it still deferred";
    for (int i = 0; i < 60 * 2; ++i)
        world.release();
    EXPECT_EQ(requests(), 1u) << "the 40 s pass";
    EXPECT_EQ(world.log.count(engine::LogType::Log,
                              "Loading interstitial `INTERSTITIAL_GAME` (deferred by 30.0 seconds)"),
              1);
}

// The ads through the real scenes with the start-up services, on the simulated SDK on the
// program's frame clock: the menu behind its loading panel and its banner, the interstitial
// after a death, a rewarded ad granted once, and, with the SDK failing or consent refused,
// the game playing on without ads.
#include "tests/support/MenuWorld.h"

#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "GameTrace.h"
#include "Scripts/CargandoMenu.h"
#include "Scripts/ControladorAnunciosTemporizados.h"
#include "Scripts/Jugador.h"
#include "sdk/ads/AdsService.h"

#include "engine/input/Replay.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

const std::vector<std::string> kScenes = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"};

// A world with the start-up services and the simulation answering from these settings.
struct AdsGame {
    // The order matters: the initialiser list switches the ads service to the simulation with
    // these settings, and only then does the body run game::install. By the time the start-up
    // services are installed, the simulated SDK is already in place.
    explicit AdsGame(const std::string& name, sdk::ads::SimulationSettings settings = {})
        : world(name, kScenes),
          ads(world.runtime.system<sdk::ads::AdsService>().simulate(std::move(settings))) {
        game::install(world.runtime);
    }
    // False also when there is no panel object at all, so a check that the panel is down passes
    // once it has been destroyed as well as when it is merely inactive.
    bool panelUp() const {
        return CargandoMenu::Instance && CargandoMenu::Instance->gameObject().activeSelf();
    }
    double now() const { return world.runtime.clock().time; }
    // Takes a time on the world's clock, not a duration; a time already reached runs no frame. The
    // small tolerance keeps a clock that has summed its frame steps to just under the target from
    // running one frame too many.
    void runUntil(double seconds) {
        while (now() < seconds - 1e-6)
            world.frame();
    }
    // The state is traced anew at each call, so a result kept from before does not follow later
    // frames.
    nlohmann::json anuncios() { return game::traceState(world.runtime)["anuncios"]; }
    // The menu's replay, from the given time on.
    void playMenu(double from) {
        std::optional<engine::Replay> replay =
            engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/menu-facil.json");
        // A failed ASSERT returns from this helper only; the calling test goes on without input.
        ASSERT_TRUE(replay);
        // The first event lands exactly on the given time and the gaps between events stay as
        // recorded: with a first event at 2.0 and a start of 17.0, each one moves by 15.0. The
        // replay needs at least one event.
        double shift = from - replay->events.front().time;
        for (engine::InputEvent& event : replay->events)
            event.time += shift;
        world.play(*replay);
    }
    // Takes a duration, unlike runUntil. The scene is looked at before each frame, so a scene
    // already active returns true without running one.
    bool runInto(const std::string& scene, double seconds) {
        for (double end = now() + seconds; now() < end; world.frame()) {
            if (world.runtime.activeScene().name == scene) return true;
        }
        // The last frame may itself have changed the scene after the loop's final look.
        return world.runtime.activeScene().name == scene;
    }

    // Must stay declared before ads: members are initialised in this order, and ads is a reference
    // obtained through this world's runtime.
    MenuWorld world;
    sdk::ads::SimulatedAds& ads;
};

} // namespace

TEST(Anuncios, TheMenuOpensBehindItsPanelWithItsBannerAndTheHouseHidesIt) {
    AdsGame game("anuncios-menu");
    game.playMenu(3.0);
    ASSERT_TRUE(game.world.runtime.loadSceneNow("EscenaMenu"));
    game.runUntil(0.5);
    EXPECT_TRUE(game.panelUp());
    EXPECT_FALSE(AdsManager::Instance()->ConsentFormClosed());
    game.runUntil(3.0);
    EXPECT_FALSE(game.panelUp()) << "open before the replay's first click";
    EXPECT_EQ(game.ads.calls("interstitial.show").size(), 1u) << "the panel ends with the interstitial";
    ASSERT_EQ(game.ads.screen().banners.size(), 1u);
    EXPECT_EQ(game.ads.screen().banners[0].position, sdk::ads::AdPosition::BottomRight);
    EXPECT_EQ(game.anuncios()["banner"], true);
    ASSERT_TRUE(game.runInto("EscenaPatio", 5.0));
    EXPECT_EQ(game.ads.screen().banners.size(), 1u) << "up through the yard";
    ASSERT_TRUE(game.runInto("EscenaJuego", 13.0));
    // runInto stops as soon as the scene is active, which can be before the player has had a frame
    // in it.
    game.world.frame();
    game.world.frame();
    EXPECT_TRUE(game.ads.screen().banners.empty()) << "hidden on the player's first frame";
    EXPECT_EQ(game.anuncios()["banner"], false);
    EXPECT_EQ(game.world.errors(), 0) << game.world.log();
}

TEST(Anuncios, ADeathInTheHouseIsFollowedByAnInterstitialThatClosesItselfHeadless) {
    AdsGame game("anuncios-muerte");
    ASSERT_TRUE(game.world.runtime.loadSceneNow("EscenaJuego"));
    game.runUntil(3.0);
    game.world.runtime.findObjectOfType<Jugador>()->morir(true);
    double death = game.now();
    // The ad has to open within 4.1 s of the death and still be up at that moment. Waiting
    // closesAfter from here, plus a little, outlasts it even if it opened just now.
    game.runUntil(death + 4.1);
    EXPECT_TRUE(game.ads.screen().fullScreen);
    EXPECT_EQ(game.anuncios()["mostrando"], AdsKeys::kInterstitialGame);
    game.runUntil(death + 4.1 + game.ads.settings().show.closesAfter + 0.1);
    EXPECT_FALSE(game.ads.screen().fullScreen);
    EXPECT_EQ(game.anuncios()["mostrando"], nullptr);
    EXPECT_EQ(game.anuncios()["intersticiales"], 1);
    EXPECT_EQ(game.world.errors(), 0) << game.world.log();
}

TEST(Anuncios, OnFantasmaTheHouseCountsDownToATimedInterstitial) {
    AdsGame game("anuncios-fantasma");
    ASSERT_TRUE(game.world.runtime.loadSceneNow("EscenaJuego"));
    EstadoJuego::estadoJuego->dificultad =
        EstadoJuego::Dificultad::Fantasma; // before the set-up's first frame
    game.world.frame();
    ControladorAnunciosTemporizados* timed = ControladorAnunciosTemporizados::Instance.get();
    ASSERT_TRUE(timed);
    engine::GameObject& label = timed->indicador_se_mostrara_anuncio->gameObject();
    // The 125 s cap makes a countdown that never comes fail the assertion below rather than loop
    // for ever.
    double enabled = game.now();
    while (!label.activeSelf() && game.now() < enabled + 125.0)
        game.world.frame();
    ASSERT_TRUE(label.activeSelf()) << "no countdown";
    EXPECT_NEAR(game.now() - enabled, timed->intervalo_entre_anuncios, 0.1);
    EXPECT_TRUE(timed->indicador_se_mostrara_anuncio->text.ends_with(" 6...")) << "in the system's language";
    game.runUntil(game.now() + 5.5);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_EQ(game.anuncios()["mostrando"], AdsKeys::kInterstitialGame);
    EXPECT_EQ(game.world.errors(), 0) << game.world.log();
}

TEST(Anuncios, ARewardedAdGrantsItsRewardOnce) {
    AdsGame game("anuncios-recompensa");
    ASSERT_TRUE(game.world.runtime.loadSceneNow("EscenaJuego"));
    game.runUntil(3.0);
    // A list rather than a flag, so that a second call of the callback would show. It is empty
    // right after the request because the answer comes on a later frame.
    std::vector<AdsManager::RewardedResult> results;
    AdsManager::Instance()->ShowRewarded(AdsKeys::kRewardReloadShotgun,
                                         [&](AdsManager::RewardedResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    // Leaves 2 s beyond the ad's closing for the next one to load, which the last check needs.
    game.runUntil(3.0 + game.ads.settings().show.closesAfter + 2.0);
    EXPECT_EQ(results, std::vector<AdsManager::RewardedResult>{AdsManager::RewardedResult::REWARD});
    EXPECT_EQ(game.anuncios()["recompensas"], 1);
    EXPECT_TRUE(AdsManager::Instance()->CanShowRewarded(AdsKeys::kRewardReloadShotgun)) << "loaded again";
}

TEST(Anuncios, WithTheSdkFailingOrConsentRefusedTheGamePlaysOnWithoutAds) {
    struct Case {
        const char* name;
        sdk::ads::SimulationSettings settings;
        const char* folder;
    };
    sdk::ads::SimulationSettings failing;
    failing.banner.fill = failing.interstitial.fill = failing.rewarded.fill = false;
    sdk::ads::SimulationSettings refused;
    refused.consent.status = sdk::ads::ConsentStatus::Required;
    refused.consent.canRequestAds = false;
    // No interstitial ever comes: the panel gives up 15 s after consent.
    const double menuOpens = 17.0;
    const Case cases[] = {{"every load fails", failing, "anuncios-sin-relleno"},
                          {"consent refused", refused, "anuncios-sin-consentimiento"}};
    // Each case builds its own game under its own folder name, so calls and errors counted in one
    // do not reach the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsGame game(c.folder, c.settings);
        game.playMenu(menuOpens);
        ASSERT_TRUE(game.world.runtime.loadSceneNow("EscenaMenu"));
        game.runUntil(menuOpens);
        EXPECT_FALSE(game.panelUp());
        ASSERT_TRUE(game.runInto("EscenaJuego", 20.0));
        game.world.frame();
        game.world.frame();
        game.world.runtime.findObjectOfType<Jugador>()->morir(true);
        // The player is looked up again after the wait, so the check does not rely on a pointer
        // from before the death.
        game.runUntil(game.now() + 12.0);
        EXPECT_FALSE(game.world.runtime.findObjectOfType<Jugador>()->muerto) << "awake again";
        EXPECT_TRUE(game.ads.calls("interstitial.show").empty());
        EXPECT_TRUE(game.ads.screen().banners.empty());
        EXPECT_EQ(game.anuncios()["intersticiales"], 0);
        // Only the failed loads are errors.
        std::string log = game.world.log();
        std::size_t noFill = 0;
        for (std::size_t at = log.find("Ads: No fill"); at != std::string::npos;
             at = log.find("Ads: No fill", at + 1))
            ++noFill;
        // With three such lines in the log, exactly three errors are allowed; with none, any error
        // fails.
        EXPECT_EQ(std::size_t(game.world.errors()), noFill) << log;
    }
}

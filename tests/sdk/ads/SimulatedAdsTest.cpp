// The simulated SDK: consent answers in its order, ads that cannot show twice, misuse
// counted, and its settings file read strictly.
#include "sdk/ads/SimulatedAds.h"

#include "engine/core/Codec.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace sdk::ads;

namespace {

// Writes a settings text to a temporary file, whose name is fixed for the process, so each call
// replaces the previous text and the caller removes the file when done. The settings tests read it
// back through the strict reader, while the consent and advert tests build their settings in
// memory. Those two differ in their delivery: a manual one lets the test look at the state between
// answers, and an inline one answers before the call returns.
std::filesystem::path writeSettings(const std::string& text) {
    auto file = std::filesystem::temp_directory_path() /
                ("sextahora-sim-ads-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    return file;
}

} // namespace

TEST(SimulatedAds, ConsentIsUnknownUntilTheUpdateAndTheUsersAnswerOnlyAfterTheForm) {
    SimulationSettings settings;
    settings.consent.status = ConsentStatus::Obtained;
    settings.consent.privacyOptionsRequired = true;
    auto manual = std::make_unique<ManualDelivery>();
    // Taken before ownership moves to the SDK object, this reference stays usable while that
    // object keeps the delivery.
    ManualDelivery& delivery = *manual;
    SimulatedAds ads(settings, std::move(manual));
    EXPECT_EQ(ads.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ads.canRequestAds());
    bool updated = false, dismissed = false;
    ads.requestConsentUpdate({}, [&](Error e) { updated = !e; });
    // Until this release the update has not been answered, so the callback's flag and the status
    // change only now.
    delivery.releaseOne();
    EXPECT_TRUE(updated);
    // The configured answer is Obtained, but it is the user's answer and shows only after the
    // form; until then the form is required.
    EXPECT_EQ(ads.consentStatus(), ConsentStatus::Required) << "the form has not asked yet";
    EXPECT_TRUE(ads.privacyOptionsRequired());
    ads.loadAndShowConsentFormIfRequired([&](Error e) { dismissed = !e; });
    delivery.releaseOne();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(ads.consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ads.canRequestAds());
}

TEST(SimulatedAds, AShownAdCannotShowAgainAndMisuseIsCounted) {
    SimulatedAds ads({}, std::make_unique<InlineDelivery>());
    std::shared_ptr<InterstitialAd> ad;
    // With inline delivery the callback has run by the time this returns, so the pointer can be
    // checked on the next line.
    ads.loadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> loaded, Error) { ad = loaded; });
    ASSERT_TRUE(ad);
    // Leaves the advert on screen until the test closes it, which is what lets the screen be
    // examined after the show.
    ads.setClosedByPerson(true);
    EXPECT_TRUE(ad->canShowAd());
    ad->show();
    EXPECT_FALSE(ad->canShowAd());
    ASSERT_TRUE(ads.screen().fullScreen);
    EXPECT_EQ(ads.screen().fullScreen->unitId, "unit");
    bool closed = false;
    // Set after the show and still called, as the handler is needed only at closing.
    ad->onClosed = [&] { closed = true; };
    ads.closeShownAd();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads.screen().fullScreen);
    EXPECT_EQ(ads.misuses(), 0);
    // From a count of 0, this second show makes 1, the first destroy is proper use and adds
    // nothing, and the second destroy makes 2.
    ad->show();
    ad->destroy();
    ad->destroy();
    EXPECT_EQ(ads.misuses(), 2) << "a second show and a second destroy";
}

TEST(SimulationSettings, AMissingFileGivesTheDefaultsAndAKnownFileReadsItsFields) {
    // A missing file is not an error, unlike a file with bad content, which throws.
    EXPECT_TRUE(readSimulationSettings("/nonexistent/ads.json").consent.answers);
    auto file = writeSettings(R"({"adsDisabled": true, "consent": {"status": "not required", "delay": 1.5},
                                  "interstitial": {"fill": false, "error": "Sin relleno"},
                                  "initialization": {"adapters": [{"name": "A", "state": "ready"}]}})");
    SimulationSettings s = readSimulationSettings(file);
    EXPECT_TRUE(s.adsDisabled);
    EXPECT_EQ(s.consent.status, ConsentStatus::NotRequired);
    EXPECT_EQ(s.consent.delay, 1.5);
    EXPECT_FALSE(s.interstitial.fill);
    EXPECT_EQ(s.interstitial.error, "Sin relleno");
    ASSERT_EQ(s.initialization.adapters.size(), 1u);
    EXPECT_EQ(s.initialization.adapters[0].name, "A");
    std::filesystem::remove(file);
}

TEST(SimulationSettings, BadDataIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* names;
    };
    // Each text breaks one rule: an unknown word, a negative or huge number, a misspelt key, a
    // wrong type, a root that is no object, and JSON cut short. The last has no field to name, so
    // its "ads" matches just the file's name.
    const Case cases[] = {
        {R"({"consent": {"status": "maybe"}})", "'consent.status'"},
        {R"({"consent": {"delay": -1}})", "'consent.delay'"},
        {R"({"show": {"closesAfter": 1e300}})", "'show.closesAfter'"},
        {R"({"banner": {"fil": true}})", "'banner.fil' is not a known field"},
        {R"({"adsDisabled": 1})", "'adsDisabled'"},
        {R"({"initialization": {"adapters": [{"name": 3}]}})", "'initialization.adapters[0].name'"},
        {R"([1, 2])", "the file is not an object"},
        {R"({"consent": )", "ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = writeSettings(c.text);
        try {
            readSimulationSettings(file);
            // Reached only if the bad text was accepted without an exception.
            ADD_FAILURE() << "read";
        } catch (const engine::LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
        }
        std::filesystem::remove(file);
    }
}

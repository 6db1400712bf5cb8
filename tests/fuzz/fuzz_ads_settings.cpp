// An ads settings file, read both ways it can be: as the simulated SDK's settings (an error
// naming the file, or delays within their range) and as the ad-settings asset, which then runs
// the ads manager through consent, initialisation and a show of each of its placements.
#include "FuzzWorld.h"

#include "Ads/AdsManager.h"
#include "sdk/ads/AdsService.h"
#include "sdk/ads/SimulationSettings.h"

#include "engine/core/Codec.h"
#include "engine/scene/Resources.h"

namespace {

void simulationSettings(const std::filesystem::path& file) {
    try {
        sdk::ads::SimulationSettings s = sdk::ads::readSimulationSettings(file);
        for (double delay : {s.consent.delay, s.initialization.delay, s.banner.delay, s.interstitial.delay,
                             s.rewarded.delay, s.show.closesAfter}) {
            if (!(delay >= 0.0 && delay <= sdk::ads::kMaxDelay)) fuzz::broken("a delay within its range");
        }
    } catch (const engine::LoadError& error) {
        if (std::string(error.what()).find(file.string()) == std::string::npos)
            fuzz::broken("the error names the file");
    }
}

void asset() {
    fuzz::World& world = fuzz::World::shared().next({"Fuzz/Anuncios"});
    auto settings = engine::Resources::load<AdsSettings>("Fuzz/Anuncios");
    if (!settings) return;
    world.runtime.system<sdk::ads::AdsService>().install(std::make_unique<sdk::ads::SimulatedAds>(
        sdk::ads::SimulationSettings{}, std::make_unique<sdk::ads::InlineDelivery>()));
    engine::GameObject& object = world.runtime.createObject("Anuncios");
    object.setActive(false);
    AdsManager& ads = object.addComponent<AdsManager>();
    ads.m_Settings = settings;
    object.setActive(true);
    world.frames(4);
    for (const auto& banner : settings->banners)
        ads.ShowBanner(banner.name);
    for (const auto& interstitial : settings->interstitials)
        ads.ShowInterstitial(interstitial.name);
    for (const auto& rewarded : settings->rewardeds)
        ads.ShowRewarded(rewarded.name);
    world.frames(2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    std::filesystem::path file = fuzz::dataRoot() / "Resources" / "Fuzz" / "Anuncios.json";
    fuzz::writeFile(file, {reinterpret_cast<const char*>(data), size});
    simulationSettings(file);
    asset();
    return 0;
}

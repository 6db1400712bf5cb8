#pragma once
// A runtime with the ads manager alone, on the simulated SDK with the reports held until the
// test releases them (or delivered inline, or on a worker), and the ad-settings asset made in
// code: the three game placements unless a test gives its own.
#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"

#include "sdk/ads/AdsService.h"
#include "sdk/ads/SimulatedAds.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <memory>

namespace adstest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<AdsSettings> placements() {
    auto settings = std::make_shared<AdsSettings>();
    AdsSettings::Banner banner;
    banner.name = AdsKeys::kBannerMenuBottomRight;
    banner.androidID = "banner-id";
    banner.size = {320, 50};
    banner.defaultPosition = sdk::ads::AdPosition::BottomRight;
    settings->banners = {banner};
    AdsSettings::Interstitial interstitial;
    interstitial.name = AdsKeys::kInterstitialGame;
    interstitial.androidID = "interstitial-id";
    settings->interstitials = {interstitial};
    AdsSettings::Rewarded rewarded;
    rewarded.name = AdsKeys::kRewardReloadShotgun;
    rewarded.androidID = "rewarded-id";
    settings->rewardeds = {rewarded};
    return settings;
}

class AdsWorld {
public:
    explicit AdsWorld(
        sdk::ads::SimulationSettings settings = {}, std::shared_ptr<AdsSettings> asset = placements(),
        bool developmentBuild = false,
        std::unique_ptr<sdk::ads::Delivery> delivery = std::make_unique<sdk::ads::ManualDelivery>())
        : runtime(engine::RuntimeOptions{SEXTAHORA_DATA_DIR, {}, developmentBuild}) {
        engine::Log::setEcho(false);
        manual = dynamic_cast<sdk::ads::ManualDelivery*>(delivery.get());
        sdk = &static_cast<sdk::ads::SimulatedAds&>(runtime.system<sdk::ads::AdsService>().install(
            std::make_unique<sdk::ads::SimulatedAds>(settings, std::move(delivery)), settings.adsDisabled));
        engine::GameObject& object = runtime.createObject("AdsManager");
        object.setActive(false);
        ads = &object.addComponent<AdsManager>();
        ads->m_Settings = std::move(asset);
        object.setActive(true);
    }

    void frame() { runtime.frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Every held report on this thread, then a frame that runs their work.
    void release() {
        if (manual) manual->releaseAll();
        frame();
    }
    // Consent, initialisation and the preloads answered, each in its own frame.
    void initialise() {
        frame();
        for (int i = 0; i < 4; ++i)
            release();
    }

    engine::LogCapture log;
    engine::Runtime runtime;
    sdk::ads::ManualDelivery* manual = nullptr;
    sdk::ads::SimulatedAds* sdk = nullptr;
    AdsManager* ads = nullptr;
};

} // namespace adstest

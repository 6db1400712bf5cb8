// The ad-settings asset: its switches act only in a development build, the test records, the
// lookups by name, and the committed asset names the game's three placements.
#include "Ads/AdsSettings.h"
#include "Ads/AdsKeys.h"

#include "sdk/ads/Delivery.h"
#include "sdk/ads/SimulatedAds.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

TEST(AdsSettings, TheSwitchesReadTrueOnlyWhenSetInADevelopmentBuild) {
    AdsSettings asset;
    // All four stored fields are true in both rounds, so a different reading can only come from
    // the runtime's development flag.
    asset.testAds = asset.forceRGPDConsentForm = asset.forceShowAds = asset.immediateAds = true;
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        // The getters follow the runtime that is alive, not the one present when the asset was
        // made: the same asset reads false in the first round and true in the second.
        engine::Runtime runtime(engine::RuntimeOptions{SEXTAHORA_DATA_DIR, {}, development});
        EXPECT_EQ(asset.TestAds(), development);
        EXPECT_EQ(asset.ForceRGPDConsentForm(), development);
        EXPECT_EQ(asset.ForceShowAds(), development);
        EXPECT_EQ(asset.ImmediateAds(), development);
    }
}

TEST(AdsSettings, TestRecordsUseTheSdksTestUnitsAndAreNeverFoundByName) {
    sdk::ads::SimulatedAds sdk({}, std::make_unique<sdk::ads::InlineDelivery>());
    AdsSettings::Banner banner = AdsSettings::Banner::CreateForTesting(sdk);
    EXPECT_EQ(banner.name, AdsKeys::kTestAd);
    EXPECT_EQ(banner.androidID, sdk.testUnitId(sdk::ads::AdFormat::Banner));
    // The reported size is 320 by 50 although dpWidth holds 468, so for this record the width does
    // not come from dpWidth.
    EXPECT_EQ(banner.GetSize().width, 320);
    EXPECT_EQ(banner.GetSize().height, 50);
    EXPECT_EQ(banner.dpWidth, 468);
    EXPECT_EQ(banner.GetPosition(), sdk::ads::AdPosition::Bottom);
    AdsSettings::Interstitial interstitial = AdsSettings::Interstitial::CreateForTesting(sdk);
    EXPECT_TRUE(interstitial.ReloadAfterShow());
    EXPECT_FALSE(interstitial.LoadDeferred());
    EXPECT_EQ(AdsSettings::Rewarded::CreateForTesting(sdk).iosID,
              sdk.testUnitId(sdk::ads::AdFormat::Rewarded));
    AdsSettings asset;
    // Asking for the test name gives an empty result; the lookup does not create a test record on
    // demand.
    EXPECT_FALSE(asset.GetIntersticial(AdsKeys::kTestAd));
    EXPECT_TRUE(asset.GetTestDevicesPlatformDependentIDs().empty());
}

TEST(AdsSettings, TheCommittedAssetHoldsTheGamesThreePlacements) {
    engine::LogCapture log;
    engine::Runtime runtime;
    auto asset = engine::Resources::load<AdsSettings>("Settings/AdsSettings");
    // The asset is dereferenced below, so a failed load has to end the test here; the last log
    // line is printed as the reason.
    ASSERT_TRUE(asset) << log.lines().back().text;
    ASSERT_EQ(asset->banners.size(), 1u);
    EXPECT_EQ(asset->banners[0].name, AdsKeys::kBannerMenuBottomRight);
    EXPECT_TRUE(asset->GetIntersticial(AdsKeys::kInterstitialGame));
    EXPECT_TRUE(asset->GetRewarded(AdsKeys::kRewardReloadShotgun));
    std::array<std::string, 3> keys = AdsKeys::AllKeys();
    // The names are spelled out because the asset stores them as text: a changed constant would no
    // longer match its record.
    EXPECT_EQ(keys, (std::array<std::string, 3>{"BANNER_MENU_BOTTOM_RIGHT", "INTERSTITIAL_GAME",
                                                "REWARD_RELOAD_SHOTGUN"}));
}

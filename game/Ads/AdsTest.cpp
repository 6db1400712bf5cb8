/*
 * A test panel for one banner, one interstitial and one rewarded placement. Each update polls the
 * manager and redraws the three tiles, while the remaining methods pass requests on to it. The
 * manager is fetched anew on every call and may be absent, in which case requests are dropped and
 * the two full-screen tiles show their loading text.
 */
#include "Ads/AdsTest.h"

#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"

#include "engine/scene/Fields.h"

namespace {

// Caption and image are checked separately, so a tile may lack either one. An inactive tile is
// dimmed to 0.6 grey and stays opaque.
void tile(const engine::Ref<engine::Image>& image, const engine::Ref<engine::TextElement>& caption, bool on,
          const char* onText, const char* offText) {
    if (caption) caption->text = on ? onText : offText;
    float grey = on ? 1.0f : 0.6f;
    if (image) image->color = engine::Color{grey, grey, grey, 1.0f};
}

} // namespace

const std::string& AdsTest::kBanner() {
    return AdsKeys::kBannerMenuBottomRight;
}

const std::string& AdsTest::kInterstitial() {
    return AdsKeys::kInterstitialGame;
}

const std::string& AdsTest::kReward() {
    return AdsKeys::kRewardReloadShotgun;
}

void AdsTest::update() {
    AdsManager* ads = AdsManager::Instance();
    // The banner tile follows the panel's own flag, whereas the other two ask the manager whether
    // an ad can be shown.
    tile(imgBanner, txtBanner, m_BannerVisible, "Try Hide Banner", "Try Show Banner");
    // The null test comes first, so a missing manager counts as not ready and is never
    // dereferenced.
    tile(imgInterstitial, txtInterstitial, ads && ads->CanShowInterstitial(kInterstitial()),
         "Show Interstitial", "Loading interstitial...");
    tile(imgReward, txtReward, ads && ads->CanShowRewarded(kReward()), "Show Reward", "Loading reward...");
}

// The flag flips even when the manager refuses the show.
void AdsTest::ToggleBanner() {
    // Saved before the flip because it picks the call below: false leads to ShowBanner, true to
    // HideBanner.
    bool wasVisible = m_BannerVisible;
    m_BannerVisible = !m_BannerVisible;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (wasVisible)
        ads->HideBanner(kBanner());
    else
        ads->ShowBanner(kBanner());
}

void AdsTest::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(kInterstitial());
}

// No result callback is passed, so the panel does not learn whether the reward was earned.
void AdsTest::ShowReward() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded(kReward());
}

void AdsTest::OpenAdInspector() {
    if (AdsManager* ads = AdsManager::Instance()) ads->OpenAdInspector();
}

void AdsTest::reflect(engine::Reflector<AdsTest>& r) {
    r.field("imgBanner", &AdsTest::imgBanner)
        .field("imgInterstitial", &AdsTest::imgInterstitial)
        .field("imgReward", &AdsTest::imgReward)
        .field("txtBanner", &AdsTest::txtBanner)
        .field("txtInterstitial", &AdsTest::txtInterstitial)
        .field("txtReward", &AdsTest::txtReward)
        .method("ToggleBanner", &AdsTest::ToggleBanner)
        .method("ShowInterstitial", &AdsTest::ShowInterstitial)
        .method("ShowReward", &AdsTest::ShowReward)
        .method("OpenAdInspector", &AdsTest::OpenAdInspector);
}

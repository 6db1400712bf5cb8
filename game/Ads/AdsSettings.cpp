/*
 * Reads the ad-settings asset: it looks placements up by name, lists the test devices' ids, builds
 * stand-alone test placements and registers the data fields with reflection. The four switches
 * pass through one gate that also demands a development build, so callers should ask the methods
 * and not the raw fields. Lookups hand back copies, so changing a result leaves the asset as it
 * was. The test placements take their unit ids from the SDK and are returned to the caller without
 * being added to the asset's lists.
 */
#include "Ads/AdsSettings.h"

#include "Ads/AdsKeys.h"

#include "engine/platform/Application.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace {

// Both conditions must hold: a switch left on in the asset still reads false in a release build,
// and a development build does not turn on a switch that is off.
bool development(bool field) {
    return field && engine::Application::isDevelopmentBuild();
}

// Linear search with an exact, case-sensitive match. When two records share a name the earlier one
// wins, and an unknown name or an empty list gives nullopt, which the caller must check before
// using the record.
template <class R> std::optional<R> firstNamed(const std::vector<R>& records, const std::string& name) {
    auto it = std::find_if(records.begin(), records.end(), [&](const R& r) { return r.name == name; });
    return it == records.end() ? std::nullopt : std::optional<R>(*it);
}

} // namespace

bool AdsSettings::TestAds() const {
    return development(testAds);
}

bool AdsSettings::ForceRGPDConsentForm() const {
    return development(forceRGPDConsentForm);
}

bool AdsSettings::ForceShowAds() const {
    return development(forceShowAds);
}

bool AdsSettings::ImmediateAds() const {
    return development(immediateAds);
}

// Gives one id per device in the asset's order, so an entry whose androidID is blank still adds an
// empty string. No devices gives an empty list.
std::vector<std::string> AdsSettings::GetTestDevicesPlatformDependentIDs() const {
    std::vector<std::string> ids;
    for (const TestDevice& device : testDevices)
        ids.push_back(device.androidID);
    return ids;
}

std::optional<AdsSettings::Interstitial> AdsSettings::GetIntersticial(const std::string& name) const {
    return firstNamed(interstitials, name);
}

std::optional<AdsSettings::Rewarded> AdsSettings::GetRewarded(const std::string& name) const {
    return firstNamed(rewardeds, name);
}

// Records ------------------------------------------------------------------------------------

std::string AdsSettings::Banner::GetPlatformDependentTestID(sdk::ads::AdsSdk& sdk) {
    return sdk.testUnitId(sdk::ads::AdFormat::Banner);
}

// Needs a live SDK, which supplies the unit id. The position keeps its default, Bottom.
AdsSettings::Banner AdsSettings::Banner::CreateForTesting(sdk::ads::AdsSdk& sdk) {
    Banner banner;
    banner.name = AdsKeys::kTestAd;
    // One SDK call fills both ids, so GetPlatformDependentID returns the test unit.
    banner.androidID = banner.iosID = GetPlatformDependentTestID(sdk);
    // GetSize reads this member, so the test banner asks for 320 by 50; dpWidth and dpHeight do
    // not affect that.
    banner.size = Size(320, 50);
    return banner;
}

std::vector<std::pair<std::string, AdsSettings::Banner::Size>> AdsSettings::Banner::GetSizeValues() {
    return {{"Standard Banner 320x50", Size(320, 50)},
            {"Large Banner 320x100", Size(320, 100)},
            {"IAB Medium Rectangle 300x250", Size(300, 250)},
            {"IAB Full-Size Banner 468x60", Size(468, 60)},
            {"IAB Leaderboard 728x90", Size(728, 90)}};
}

// Copies the chosen size into the two separate numbers: picking 320x100 turns the defaults 468 and
// 60 into 320 and 100. Assigning size does not do this by itself, so the call must follow the
// change.
void AdsSettings::Banner::OnSizeChanged() {
    dpWidth = size.w;
    dpHeight = size.h;
}

std::string AdsSettings::Interstitial::GetPlatformDependentTestID(sdk::ads::AdsSdk& sdk) {
    return sdk.testUnitId(sdk::ads::AdFormat::Interstitial);
}

// The fields not set here keep their defaults: loading is not deferred and the ad reloads after a
// show.
AdsSettings::Interstitial AdsSettings::Interstitial::CreateForTesting(sdk::ads::AdsSdk& sdk) {
    Interstitial interstitial;
    interstitial.name = AdsKeys::kTestAd;
    interstitial.androidID = interstitial.iosID = GetPlatformDependentTestID(sdk);
    return interstitial;
}

std::string AdsSettings::Rewarded::GetPlatformDependentTestID(sdk::ads::AdsSdk& sdk) {
    return sdk.testUnitId(sdk::ads::AdFormat::Rewarded);
}

AdsSettings::Rewarded AdsSettings::Rewarded::CreateForTesting(sdk::ads::AdsSdk& sdk) {
    Rewarded rewarded;
    rewarded.name = AdsKeys::kTestAd;
    rewarded.androidID = rewarded.iosID = GetPlatformDependentTestID(sdk);
    return rewarded;
}

// Data ---------------------------------------------------------------------------------------

void AdsSettings::TestDevice::reflect(engine::Reflector<TestDevice>& r) {
    r.field("name", &TestDevice::name)
        .field("androidID", &TestDevice::androidID)
        .field("iosID", &TestDevice::iosID);
}

void AdsSettings::Banner::Size::reflect(engine::Reflector<Size>& r) {
    r.field("w", &Size::w).field("h", &Size::h);
}

void AdsSettings::Banner::reflect(engine::Reflector<Banner>& r) {
    r.field("name", &Banner::name)
        .field("androidID", &Banner::androidID)
        .field("iosID", &Banner::iosID)
        .field("defaultPosition", &Banner::defaultPosition)
        .field("size", &Banner::size)
        .field("customSize", &Banner::customSize)
        .field("dpWidth", &Banner::dpWidth)
        .field("dpHeight", &Banner::dpHeight);
}

// The quoted names are separate from the C++ identifiers, so renaming a member leaves its
// registered name unchanged unless the string is edited too.
void AdsSettings::Interstitial::reflect(engine::Reflector<Interstitial>& r) {
    r.field("name", &Interstitial::name)
        .field("androidID", &Interstitial::androidID)
        .field("iosID", &Interstitial::iosID)
        .field("loadDeferred", &Interstitial::loadDeferred)
        .field("deferredLoadTime", &Interstitial::deferredLoadTime)
        .field("reloadAfterShow", &Interstitial::reloadAfterShow);
}

void AdsSettings::Rewarded::reflect(engine::Reflector<Rewarded>& r) {
    r.field("name", &Rewarded::name)
        .field("androidID", &Rewarded::androidID)
        .field("iosID", &Rewarded::iosID)
        .field("loadDeferred", &Rewarded::loadDeferred)
        .field("deferredLoadTime", &Rewarded::deferredLoadTime);
}

// Registers the raw switch values, not the gated ones, so the data keeps what was set whatever the
// build.
void AdsSettings::reflect(engine::Reflector<AdsSettings>& r) {
    using A = AdsSettings;
    r.field("androidAppID", &A::androidAppID)
        .field("iOSAppID", &A::iOSAppID)
        .field("testAds", &A::testAds)
        .field("forceRGPDConsentForm", &A::forceRGPDConsentForm)
        .field("excludeTestDevicesFromBuild", &A::excludeTestDevicesFromBuild)
        .field("forceShowAds", &A::forceShowAds)
        .field("immediateAds", &A::immediateAds)
        .field("testDevices", &A::testDevices)
        .field("banners", &A::banners)
        .field("interstitials", &A::interstitials)
        .field("rewardeds", &A::rewardeds)
        .field("m_ExcludeTestDevicesFromBuildPrevValue", &A::m_ExcludeTestDevicesFromBuildPrevValue);
}

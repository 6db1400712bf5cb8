#pragma once
// The advertising SDK as the game calls it, and nothing more: consent, the privacy flags of
// the three mediation networks, initialisation, banner views, interstitial and rewarded ads
// and the ad inspector. A real SDK plugs in as an adapter deriving from AdsSdk.
//
// Threads: every callback and report may arrive on a thread of the SDK's own, during or
// after the call that asked for it. shutdown() stops those threads and waits for them; no
// callback runs after it returns. Ads are shared handles, so a late report never touches
// freed memory.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Lower-case names, as logs and settings files write them ("not required", "bottom-right").
const char* name(ConsentStatus status);
const char* name(AdPosition position);

// Density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

struct ConsentRequest {
    // Debug settings: the consent API acts as in the European Economic Area for these devices.
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceHashedIds;
};

// One extra for a mediation network (numbered 1 to 3), as a key and a value.
struct MediationExtra {
    int network = 0;
    std::string key;
    std::string value;
};
struct AdRequest {
    std::vector<MediationExtra> extras;
};

struct AdapterStatus {
    std::string name;
    std::string state;
};
struct InitializationStatus {
    std::vector<AdapterStatus> adapters; // in the SDK's order
};

// An error message, or none.
using Error = std::optional<std::string>;
using ErrorCallback = std::function<void(Error)>;

class BannerView {
public:
    virtual ~BannerView() = default;
    // Set before load(); called on an SDK thread each time an ad has loaded into the view.
    std::function<void()> onLoaded;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setPosition(AdPosition position) = 0;
    virtual void destroy() = 0;
};

// An interstitial or a rewarded ad: shown once, then destroyed.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Set before show(); each is called on an SDK thread, the SDK may report both.
    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onFailedToShow;
    // False once the ad has been shown or destroyed.
    virtual bool canShowAd() const = 0;
    virtual void destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // onEarned: called on an SDK thread when the user has earned the reward.
    virtual void show(std::function<void()> onEarned) = 0;
};

// The loaded ad, or null and the SDK's error text.
template <class Ad> using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, Error error)>;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Consent. The update asks whether a form is needed; the form asks the user.
    virtual void resetConsent() = 0;
    virtual void requestConsentUpdate(const ConsentRequest& request, ErrorCallback done) = 0;
    virtual void loadAndShowConsentFormIfRequired(ErrorCallback dismissed) = 0;
    virtual void showPrivacyOptionsForm(ErrorCallback dismissed) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual bool canRequestAds() const = 0;
    virtual bool privacyOptionsRequired() const = 0;

    // What the mediation networks are told of the user's privacy choices.
    virtual void setNetwork1ConsentMetadata(const std::string& key, bool value) = 0;
    virtual void setNetwork2CcpaStatus(bool consented) = 0;
    virtual void setNetwork3Metadata(const std::string& key, const std::string& value) = 0;

    virtual std::string productName() const = 0;
    virtual void setIosPauseOnBackground(bool pause) = 0;
    virtual void setTestDeviceIds(const std::vector<std::string>& ids) = 0;
    // done gets the adapters' states, or none when the SDK could not initialise.
    virtual void initialize(std::function<void(std::optional<InitializationStatus>)> done) = 0;

    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCallback<RewardedAd> done) = 0;
    virtual void openAdInspector(ErrorCallback closed) = 0;
    // The unit id the SDK provides for testing each format.
    virtual std::string testUnitId(AdFormat format) const = 0;

    virtual void shutdown() = 0;
};

} // namespace sdk::ads

#pragma once
// The advertising SDK simulated: it answers from its settings (or from a test's scripts),
// on the threads of its delivery, and keeps a journal of every call with the calling
// thread. A shown full-screen ad is on its screen until it ends: the window draws it with
// a close button; with nobody at the controls (headless, replays) it closes after its time.
// Misuse (a call on a destroyed ad, a second destroy, a show of a shown ad) is counted.
#include "sdk/ads/AdsSdk.h"
#include "sdk/ads/Delivery.h"
#include "sdk/ads/SimulationSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sdk::ads {

// One outcome of a scripted load.
struct LoadOutcome {
    bool fill = true;
    std::string error = "No fill"; // when it does not fill
    bool hangs = false;            // the load never reports
};

// The reports a show sends, each posted on its own, in this order.
enum class ShowReport { Closed, Failed, Earned };

class SimulatedAds : public AdsSdk {
public:
    struct Call {
        std::string text;
        std::thread::id thread;
    };
    struct ShownAd {
        AdFormat format;
        std::string unitId;
    };
    struct ShownBanner {
        std::string unitId;
        AdSize size;
        AdPosition position;
    };
    // What the simulated SDK has on the screen, for the window to draw.
    struct Screen {
        std::optional<ShownAd> fullScreen;
        std::vector<ShownBanner> banners; // loaded and not hidden
    };

    SimulatedAds(SimulationSettings settings, std::unique_ptr<Delivery> delivery);
    ~SimulatedAds() override;

    // Test scripts, set before the calls they answer. Loads of a format take the scripted
    // outcomes first, then the settings'; shows send the scripted reports, else the settings'.
    void scriptLoads(AdFormat format, std::vector<LoadOutcome> outcomes);
    void scriptShows(AdFormat format, std::vector<ShowReport> reports);
    // True: a shown ad stays until closeShownAd (a person clicks its close button).
    void setClosedByPerson(bool byPerson);
    // The close button of the ad on the screen; nothing when none is.
    void closeShownAd();
    Screen screen() const;
    std::vector<Call> journal() const;
    // The journal's texts that start with prefix, in order.
    std::vector<std::string> calls(const std::string& prefix = "") const;
    int misuses() const;
    const SimulationSettings& settings() const;

    void resetConsent() override;
    void requestConsentUpdate(const ConsentRequest& request, ErrorCallback done) override;
    void loadAndShowConsentFormIfRequired(ErrorCallback dismissed) override;
    void showPrivacyOptionsForm(ErrorCallback dismissed) override;
    ConsentStatus consentStatus() const override;
    bool canRequestAds() const override;
    bool privacyOptionsRequired() const override;
    void setNetwork1ConsentMetadata(const std::string& key, bool value) override;
    void setNetwork2CcpaStatus(bool consented) override;
    void setNetwork3Metadata(const std::string& key, const std::string& value) override;
    std::string productName() const override;
    void setIosPauseOnBackground(bool pause) override;
    void setTestDeviceIds(const std::vector<std::string>& ids) override;
    void initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadCallback<RewardedAd> done) override;
    void openAdInspector(ErrorCallback closed) override;
    std::string testUnitId(AdFormat format) const override;
    void shutdown() override;

    struct State; // shared with the ads it made, which may outlive it

private:
    std::shared_ptr<State> m_state;
};

} // namespace sdk::ads

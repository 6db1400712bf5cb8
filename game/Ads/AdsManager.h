#pragma once
// The game's single advertising service, made at start-up from "Prefabs/AdsManager" and
// kept for the whole run. On its first frame it gathers consent, tells the mediation
// networks what the user chose, initialises the SDK and preloads every placement; it shows
// banners, interstitials and rewarded ads by placement name.
//
// Threads: the SDK reports on threads of its own. Those reports only post work items (and
// set two kinds of atomic flags); the per-frame step runs the items on the main thread. The
// work list and the privacy flag are shared with the SDK's callbacks through weak handles, and
// the SDK is shut down (its threads joined) before the manager goes, so no report reaches a
// manager that is gone. Every show's callback runs exactly once, on the main thread.
#include "Ads/AdsSettings.h"
#include "Ads/MainThreadTasks.h"
#include "Core/PersistentUniqueSingleton.h"

#include "sdk/ads/AdsSdk.h"

#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdsManager : public PersistentUniqueSingleton<AdsManager> {
public:
    enum class RewardedResult { FAILED = 0, SKIPPED = 1, REWARD = 2 };
    using Callback = std::function<void()>;
    using RewardedCallback = std::function<void(RewardedResult)>;
    using ErrorCallback = std::function<void(sdk::ads::Error)>;

    // Editor data: the ad-settings asset, set on the template.
    std::shared_ptr<AdsSettings> m_Settings;

    // Consent and state ------------------------------------------------------------------
    bool ConsentFormClosed() const { return m_ConsentFormClosed; }
    // Scaled seconds since consent gathering ended; 0 before.
    float TimeSinceConsent() const;
    // The disabled flag, unless a development build forces ads on.
    bool AdsDisabled() const;
    void AdsDisabled(bool disabled) { _adsDisabled = disabled; }
    bool PrivacyOptionsRequired() const { return _privacyOptionsRequired->load(); }

    // Runs the callback now when the SDK has initialised, else once it does (never, when it
    // does not). A callback that holds a component should hold it by Ref.
    void RegisterOnInitialized(Callback callback);
    void GatherConsent(ErrorCallback onComplete);
    void InitializeMediator();
    void SetTestDevices();
    // onComplete runs on the SDK's thread when the form is dismissed.
    void OpenPrivacyOptions(ErrorCallback onComplete);
    void OpenAdInspector();
    static void LOG_MSG(const std::string& message);
    static void LOG_ERR(const std::string& message);

    // Placements ---------------------------------------------------------------------------
    bool IsAdUnitNameValid(const std::string& name) const;
    void ShowBanner(const std::string& name);
    void HideBanner(const std::string& name);
    void HideBanners();
    void SetBannerPosition(const std::string& name, sdk::ads::AdPosition position);
    bool CanShowInterstitial(const std::string& name) const;
    // onClosedOrFailed runs once: inside the call when no ad shows, else in a later frame.
    void ShowInterstitial(const std::string& name, Callback onClosedOrFailed = {});
    bool CanShowRewarded(const std::string& name) const;
    // onResult gets one result: inside the call when no ad shows, else in a later frame.
    void ShowRewarded(const std::string& name, RewardedCallback onResult = {});

    // For the trace: the placement on the screen, or none; shows and rewards so far; a banner up.
    const std::optional<std::string>& Mostrando() const { return m_Mostrando; }
    int IntersticialesMostrados() const { return m_IntersticialesMostrados; }
    int RecompensasOtorgadas() const { return m_RecompensasOtorgadas; }
    bool BannerVisible() const { return !m_VisibleBanners.empty(); }

    void awake() override;
    void start() override;
    // Runs the work posted since the last frame, also at time scale 0.
    void update() override;
    void onDestroy() override;

    static void reflect(engine::Reflector<AdsManager>& r);

private:
    struct InterstitialShow;
    struct RewardedShow;

    void ConsentResult(const sdk::ads::Error& error);
    void InitializationResult(const std::optional<sdk::ads::InitializationStatus>& status);
    void PreloadBanners();
    void PreloadInterstitials();
    void PreloadInterstitial(const AdsSettings::Interstitial& record);
    void PreloadRewardeds();
    void PreloadRewarded(const AdsSettings::Rewarded& record);
    engine::Routine IReloadAdsCacheIfNeeded();
    void BannerLoaded(const AdsSettings::Banner& record);
    void EndInterstitial(const InterstitialShow& show);
    void EndRewarded(const RewardedShow& show, bool failed);
    void ReloadRewarded(const std::string& name);
    void Report(const RewardedCallback& onResult, RewardedResult result);
    std::string UnitId(const std::string& recordId, sdk::ads::AdFormat format) const;
    // Wraps work for the main thread: the wrapper may be called on any thread, with the
    // work's arguments, and posts the work; once the manager is gone it does nothing.
    template <class Work> auto OnMainThread(Work work);

    sdk::ads::AdsSdk* m_Sdk = nullptr;
    bool m_SdkInitialized = false;
    bool m_TestAdsEnabled = false;
    std::map<std::string, std::shared_ptr<sdk::ads::BannerView>> m_BannersCache;
    std::map<std::string, std::shared_ptr<sdk::ads::InterstitialAd>> m_InterstitialsCache;
    std::map<std::string, std::shared_ptr<sdk::ads::RewardedAd>> m_RewardedsCache;
    std::vector<std::string> m_OpenedInterstitials;
    std::vector<std::string> m_VisibleBanners;
    std::vector<Callback> OnInitializedActionsList;
    std::shared_ptr<MainThreadTasks> m_PendingTasksOnMainThread = std::make_shared<MainThreadTasks>();
    bool m_ConsentFormClosed = false;
    float m_ConsentResolvedAt = 0.0f;
    bool _adsDisabled = false;
    std::shared_ptr<std::atomic<bool>> _privacyOptionsRequired = std::make_shared<std::atomic<bool>>(false);

    std::optional<std::string> m_Mostrando;
    int m_IntersticialesMostrados = 0;
    int m_RecompensasOtorgadas = 0;
};

const char* name(AdsManager::RewardedResult result);

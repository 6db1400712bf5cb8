/*
 * Drives the ad SDK from consent to display. start() gathers consent, ConsentResult passes the
 * choice to the networks and starts the SDK, and InitializationResult preloads the ads into caches
 * keyed by placement name. Answers wrapped by OnMainThread are queued and run in update(), so the
 * caches are changed there and not on the SDK's thread. In the interstitial and rewarded caches a
 * null entry marks a load to try again, and a missing one a load in flight or nothing to load.
 * Ending a show drops its entry and may request the next ad.
 */
#include "Ads/AdsManager.h"

#include "Ads/AdsKeys.h"

#include "sdk/ads/AdsService.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <fmt/format.h>
#include <locale>

using sdk::ads::AdFormat;

// One showing, shared by the ad's two end callbacks and the queued task that ends it. The ad is
// held weakly because its own callbacks hold this struct: a strong pointer would close a cycle and
// keep the ad alive. handled is atomic so that the two reports may come on different threads.
struct AdsManager::InterstitialShow {
    std::string name;
    std::weak_ptr<sdk::ads::InterstitialAd> ad; // the cache holds it
    Callback onClosedOrFailed;
    std::atomic<bool> handled = false;
};

// As InterstitialShow, with the reward kept apart from the end of the show: the SDK's reward
// report sets the flag, and EndRewarded reads it later.
struct AdsManager::RewardedShow {
    std::string name;
    std::weak_ptr<sdk::ads::RewardedAd> ad;
    RewardedCallback onResult;
    std::atomic<bool> handled = false; // a second end report is dropped, as for interstitials
    std::atomic<bool> reward = false;
};

// The value is the index, so kNames must follow the numeric order of RewardedResult.
const char* name(AdsManager::RewardedResult result) {
    constexpr const char* kNames[] = {"FAILED", "SKIPPED", "REWARD"};
    return kNames[int(result)];
}

namespace {

// One decimal, with the user's locale's decimal separator.
std::string oneDecimal(float value) {
    char separator = '.';
    try {
        separator = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        // an environment naming no installed locale: the classic separator
    }
    // fmt ignores the locale here and writes a point, which is then replaced: 2.5 becomes 2,5
    // where the separator is a comma.
    std::string text = fmt::format("{:.1f}", value);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Wraps work in a callable that posts it, with copies of the arguments, to the queue update()
// drains; references the SDK passes need not outlive its call. The queue is held weakly, so an
// answer that comes after it is gone is dropped instead of running work on a destroyed manager.
template <class Work> auto AdsManager::OnMainThread(Work work) {
    return [tasks = std::weak_ptr<MainThreadTasks>(m_PendingTasksOnMainThread), work](auto... args) {
        if (auto list = tasks.lock()) list->post([work, args...] { work(args...); });
    };
}

// Lifecycle ----------------------------------------------------------------------------------

void AdsManager::awake() {
    Instance(this);
    auto& service = gameObject().runtime().system<sdk::ads::AdsService>();
    m_Sdk = &service.sdk();
    AdsDisabled(service.adsDisabled());
    // The other methods use m_Settings without a null check, so a missing one is replaced here,
    // before start() needs it.
    if (!m_Settings) {
        engine::Log::error("AdsManager on '" + gameObject().name() +
                           "': m_Settings is missing; no placements");
        m_Settings = std::make_shared<AdsSettings>();
    }
}

void AdsManager::start() {
    GatherConsent(OnMainThread([this](const sdk::ads::Error& error) { ConsentResult(error); }));
}

// Runs the queued answers. Without it the results of consent, of loads and of shows would never
// take effect.
void AdsManager::update() {
    m_PendingTasksOnMainThread->drain(this);
}

void AdsManager::onDestroy() {
    // A manager that is no longer the instance must not shut down the SDK under the one that is.
    // m_Sdk is null if awake() never ran.
    if (Instance() == this && m_Sdk) m_Sdk->shutdown();
}

float AdsManager::TimeSinceConsent() const {
    // Deferred load times are compared with this. It stays 0 until ConsentResult has run; consent
    // resolved at 12 s and a clock at 42 s give 30.
    return m_ConsentFormClosed ? engine::Time::time() - m_ConsentResolvedAt : 0.0f;
}

bool AdsManager::AdsDisabled() const {
    return _adsDisabled && !m_Settings->ForceShowAds();
}

void AdsManager::LOG_MSG(const std::string& message) {
    engine::Log::message("Ads: " + message);
}

void AdsManager::LOG_ERR(const std::string& message) {
    engine::Log::error("Ads: " + message);
}

// Consent and initialisation ------------------------------------------------------------------

void AdsManager::RegisterOnInitialized(Callback callback) {
    // Before initialisation the callback waits for InitializationResult. It stays in the list if
    // consent does not allow ads, since the SDK is then not started.
    if (m_SdkInitialized) {
        if (callback) callback();
    } else if (callback) {
        OnInitializedActionsList.push_back(std::move(callback));
    }
}

void AdsManager::GatherConsent(ErrorCallback onComplete) {
    sdk::ads::ConsentRequest request;
    // The forced form needs the earlier answer reset and the debug fields filled before the update
    // request below is sent.
    if (m_Settings->ForceRGPDConsentForm()) {
        m_Sdk->resetConsent();
        request.debugGeographyEea = true;
        request.testDeviceHashedIds = m_Settings->GetTestDevicesPlatformDependentIDs();
    }
    LOG_MSG("Consent test devices: [" + fmt::format("{}", fmt::join(request.testDeviceHashedIds, ", ")) +
            "]");
    LOG_MSG(std::string("Consent debug geography: ") + (request.debugGeographyEea ? "EEA" : "disabled"));
    // Both answers come on the SDK's thread, where only the atomic flag is written.
    m_Sdk->requestConsentUpdate(request, [sdk = m_Sdk, flag = std::weak_ptr(_privacyOptionsRequired),
                                          onComplete](const sdk::ads::Error& error) {
        // A failed update skips the form but still reports, so ConsentResult runs either way.
        if (error) {
            onComplete(error);
            return;
        }
        // The flag is shared and held weakly because the manager may be gone by the time the
        // answer comes.
        if (auto required = flag.lock()) required->store(sdk->privacyOptionsRequired());
        sdk->loadAndShowConsentFormIfRequired(onComplete);
    });
}

// The networks hear what the user chose: consent given, or not needed where the user lives.
void AdsManager::ConsentResult(const sdk::ads::Error& error) {
    // An error does not end the method: canRequestAds() alone decides whether ads start.
    if (error) LOG_ERR("No se pudo resolver el consentimiento: " + *error);
    sdk::ads::ConsentStatus status = m_Sdk->consentStatus();
    LOG_MSG(std::string("Estado del consentimiento: ") + sdk::ads::name(status));
    if (m_Sdk->canRequestAds()) {
        bool consented =
            status == sdk::ads::ConsentStatus::Obtained || status == sdk::ads::ConsentStatus::NotRequired;
        // Sent before InitializeMediator, so the networks have the choice when the SDK starts.
        // do_not_sell is the reverse of consent: "false" when it was given.
        m_Sdk->setNetwork1ConsentMetadata("gdpr.consent", consented);
        m_Sdk->setNetwork1ConsentMetadata("privacy.consent", consented);
        m_Sdk->setNetwork2CcpaStatus(consented);
        m_Sdk->setNetwork3Metadata("do_not_sell", consented ? "false" : "true");
        InitializeMediator();
    }
    // Set after an error or a refusal too, as it marks the end of the consent step and not its
    // outcome.
    m_ConsentFormClosed = true;
    m_ConsentResolvedAt = engine::Time::time();
}

void AdsManager::InitializeMediator() {
    LOG_MSG("Initializing " + m_Sdk->productName() + "...");
    // Read once and kept, so unit ids, test records and name checks agree for as long as the
    // manager runs.
    m_TestAdsEnabled = m_Settings->TestAds();
    m_Sdk->setIosPauseOnBackground(true);
    // Comes before initialize(), so the ids are in place for the preloads that follow it.
    SetTestDevices();
    m_Sdk->initialize(OnMainThread([this](const std::optional<sdk::ads::InitializationStatus>& status) {
        InitializationResult(status);
    }));
}

void AdsManager::SetTestDevices() {
    std::vector<std::string> ids = m_Settings->GetTestDevicesPlatformDependentIDs();
    std::vector<AdsSettings::TestDevice> devices = m_Settings->TestDevices();
    // Both lists are read with one index, so the settings must give one id for each device, in the
    // devices' order.
    for (std::size_t i = 0; i < ids.size(); ++i)
        LOG_MSG("Test device `" + devices[i].name + "` with id " + ids[i] + " configured");
    m_Sdk->setTestDeviceIds(ids);
}

void AdsManager::InitializationResult(const std::optional<sdk::ads::InitializationStatus>& status) {
    // Without a status nothing is preloaded, m_SdkInitialized stays as it was and the waiting
    // callbacks keep waiting.
    if (!status) return;
    for (const sdk::ads::AdapterStatus& adapter : status->adapters)
        LOG_MSG("Initialization process: Adapter \"" + adapter.name + "\" is " + adapter.state);
    // Set before the callbacks below run, since the show methods they may call check it.
    m_SdkInitialized = true;
    PreloadBanners();
    PreloadInterstitials();
    PreloadRewardeds();
    // Started after the first preloads, because it works on the null entries they leave.
    startRoutine(IReloadAdsCacheIfNeeded());
    std::vector<Callback> waiting;
    // The list is emptied before a callback runs. One that registers another callback gets it
    // called at once, as m_SdkInitialized is already set.
    waiting.swap(OnInitializedActionsList);
    for (Callback& callback : waiting)
        callback();
}

void AdsManager::OpenPrivacyOptions(ErrorCallback onComplete) {
    m_Sdk->showPrivacyOptionsForm([onComplete](const sdk::ads::Error& error) {
        if (onComplete) onComplete(error);
    });
}

void AdsManager::OpenAdInspector() {
    m_Sdk->openAdInspector([](const sdk::ads::Error& error) {
        if (error)
            LOG_ERR("Error al abrir el AdInspector: " + *error);
        else
            LOG_MSG("AdInspector abierto");
    });
}

// Loading ------------------------------------------------------------------------------------

std::string AdsManager::UnitId(const std::string& recordId, AdFormat format) const {
    // With test ads on, the placements of one format share a unit id, so the caches tell them
    // apart by name.
    return m_TestAdsEnabled ? m_Sdk->testUnitId(format) : recordId;
}

void AdsManager::PreloadBanners() {
    std::vector<AdsSettings::Banner> banners = m_Settings->Banners();
    if (m_TestAdsEnabled) banners.insert(banners.begin(), AdsSettings::Banner::CreateForTesting(*m_Sdk));
    for (const AdsSettings::Banner& record : banners) {
        auto view = m_Sdk->createBanner(UnitId(record.GetPlatformDependentID(), AdFormat::Banner),
                                        record.GetSize(), record.GetPosition());
        // Subscribed before the load, so a report that comes at once is not missed.
        view->onLoaded = OnMainThread([this, record] { BannerLoaded(record); });
        view->load({});
        // A report made inside load() is queued, so BannerLoaded still finds this entry.
        m_BannersCache[record.name] = view;
    }
}

void AdsManager::BannerLoaded(const AdsSettings::Banner& record) {
    // ShowBanner accepts a banner that is still loading; such a one is in the visible list and
    // stays shown, the others are hidden as they arrive.
    if (!contains(m_VisibleBanners, record.name)) m_BannersCache[record.name]->hide();
    if (record.name == AdsKeys::kTestAd) return;
    LOG_MSG(fmt::format("Banner `{0}` with size {1} loaded at {2}", record.name,
                        fmt::format("[{0}, {1}]", record.size.w, record.size.h),
                        sdk::ads::name(record.GetPosition())));
}

void AdsManager::PreloadInterstitials() {
    std::vector<AdsSettings::Interstitial> interstitials = m_Settings->Interstitials();
    // The test record joins this local copy and not the settings, so IReloadAdsCacheIfNeeded,
    // which walks the settings, does not go over it.
    if (m_TestAdsEnabled)
        interstitials.insert(interstitials.begin(), AdsSettings::Interstitial::CreateForTesting(*m_Sdk));
    for (const AdsSettings::Interstitial& record : interstitials)
        PreloadInterstitial(record);
}

void AdsManager::PreloadInterstitial(const AdsSettings::Interstitial& record) {
    const std::string& name = record.name;
    // The null entry is the mark the reload routine looks for. With a load time of 60 and checks
    // at 12, 32, 52 and 72 s since consent, the first three store null and the last one loads.
    if (record.LoadDeferred() && record.DeferredLoadTime() > TimeSinceConsent()) {
        m_InterstitialsCache[name] = nullptr;
        return;
    }
    if (name != AdsKeys::kTestAd) {
        LOG_MSG(record.LoadDeferred() ? "Loading interstitial `" + name + "` (deferred by " +
                                            oneDecimal(record.DeferredLoadTime()) + " seconds)"
                                      : "Loading interstitial `" + name + "`...");
    }
    sdk::ads::AdRequest request;
    request.extras.push_back({2, "back_button_enabled_at_once", "true"});
    // name refers into record, but the capture copies the string, so the answer may come after the
    // record is gone.
    m_Sdk->loadInterstitial(UnitId(record.GetPlatformDependentID(), AdFormat::Interstitial), request,
                            OnMainThread([this, name](const std::shared_ptr<sdk::ads::InterstitialAd>& ad,
                                                      const sdk::ads::Error& error) {
                                // An answer without an ad stores null, and so the reload routine
                                // requests it again.
                                m_InterstitialsCache[name] = ad;
                                if (error)
                                    LOG_ERR(*error);
                                else if (name != AdsKeys::kTestAd)
                                    LOG_MSG("Interstitial `" + name + "` loaded");
                            }));
}

void AdsManager::PreloadRewardeds() {
    std::vector<AdsSettings::Rewarded> rewardeds = m_Settings->Rewardeds();
    if (m_TestAdsEnabled)
        rewardeds.insert(rewardeds.begin(), AdsSettings::Rewarded::CreateForTesting(*m_Sdk));
    for (const AdsSettings::Rewarded& record : rewardeds)
        PreloadRewarded(record);
}

void AdsManager::PreloadRewarded(const AdsSettings::Rewarded& record) {
    const std::string& name = record.name;
    // Held back by the same test and the same null mark as an interstitial.
    if (record.LoadDeferred() && record.DeferredLoadTime() > TimeSinceConsent()) {
        m_RewardedsCache[name] = nullptr;
        return;
    }
    if (name != AdsKeys::kTestAd) {
        LOG_MSG(record.LoadDeferred() ? "Loading reward `" + name + "` (deferred by " +
                                            oneDecimal(record.DeferredLoadTime()) + " seconds)"
                                      : "Loading reward `" + name + "`...");
    }
    m_Sdk->loadRewarded(UnitId(record.GetPlatformDependentID(), AdFormat::Rewarded), {},
                        OnMainThread([this, name](const std::shared_ptr<sdk::ads::RewardedAd>& ad,
                                                  const sdk::ads::Error& error) {
                            // Fills the entry that was absent while the load ran; null again means
                            // another try by the reload routine.
                            m_RewardedsCache[name] = ad;
                            if (error)
                                LOG_ERR(*error);
                            else if (name != AdsKeys::kTestAd)
                                LOG_MSG("Reward `" + name + "` loaded");
                        }));
}

// Requests again, every 20 s of scaled time, the placements whose load failed or was
// deferred; a key without an entry is a load in flight, or an interstitial gone for good.
engine::Routine AdsManager::IReloadAdsCacheIfNeeded() {
    while (true) {
        for (const AdsSettings::Interstitial& record : m_Settings->Interstitials()) {
            auto it = m_InterstitialsCache.find(record.name);
            if (it == m_InterstitialsCache.end() || it->second) continue;
            // Erased before the request, so the next pass takes the load as in flight and does not
            // send a second one. If the record is still deferred, PreloadInterstitial puts the
            // null back.
            m_InterstitialsCache.erase(it);
            PreloadInterstitial(record);
        }
        for (const AdsSettings::Rewarded& record : m_Settings->Rewardeds()) {
            auto it = m_RewardedsCache.find(record.name);
            if (it == m_RewardedsCache.end() || it->second) continue;
            // Erased first for the same reason as above.
            m_RewardedsCache.erase(it);
            PreloadRewarded(record);
        }
        co_await engine::waitForSeconds(20.0f);
    }
}

// Banners ------------------------------------------------------------------------------------

bool AdsManager::IsAdUnitNameValid(const std::string& name) const {
    if (name.empty()) {
        LOG_ERR("El nombre de anuncio es nulo o \"\"");
        return false;
    }
    std::array<std::string, 3> keys = AdsKeys::AllKeys();
    // The names come from the code and not from the settings, so a valid name may still have no
    // record; callers look in their cache as well.
    if (std::find(keys.begin(), keys.end(), name) != keys.end()) return true;
    if (name == AdsKeys::kTestAd) {
        if (m_TestAdsEnabled) return true;
        LOG_ERR("Se ha intentado utilizar el anuncio de prueba `" + name + "` en modo produccion");
        return false;
    }
    LOG_ERR("No existe unidad de anuncio con el nombre `" + name + "`");
    return false;
}

void AdsManager::ShowBanner(const std::string& name) {
    // A call made before initialisation is dropped, not remembered; RegisterOnInitialized is the
    // way to show a banner as soon as one can be.
    if (AdsDisabled() || !IsAdUnitNameValid(name) || !m_SdkInitialized || contains(m_VisibleBanners, name))
        return;
    auto it = m_BannersCache.find(name);
    if (it == m_BannersCache.end()) {
        LOG_ERR("Error al mostrar el banner `" + name + "`. No existe!");
        return;
    }
    // One banner shows at a time. HideBanner erases from m_VisibleBanners, so a copy is walked; it
    // leaves m_BannersCache alone, so the iterator found above stays valid.
    for (const std::string& visible : std::vector<std::string>(m_VisibleBanners))
        HideBanner(visible);
    it->second->show();
    LOG_MSG("Showing banner " + name);
    m_VisibleBanners.push_back(name);
}

void AdsManager::HideBanner(const std::string& name) {
    // AdsDisabled() is not asked here, so a banner shown before ads were disabled can still be
    // hidden.
    if (!IsAdUnitNameValid(name) || !m_SdkInitialized) return;
    auto it = m_BannersCache.find(name);
    if (it == m_BannersCache.end()) {
        LOG_ERR("Error al ocultar el banner `" + name + "`. No existe!");
        return;
    }
    it->second->hide();
    LOG_MSG("Hiding banner `" + name + "`");
    std::erase(m_VisibleBanners, name);
}

void AdsManager::HideBanners() {
    if (!m_SdkInitialized) return;
    for (auto& [name, banner] : m_BannersCache)
        banner->hide();
    LOG_MSG("Hiding all banners");
    // Emptied so that BannerLoaded hides a banner whose load ends after this, and ShowBanner does
    // not take one for already visible.
    m_VisibleBanners.clear();
}

void AdsManager::SetBannerPosition(const std::string& name, sdk::ads::AdPosition position) {
    if (!IsAdUnitNameValid(name) || !m_SdkInitialized) return;
    auto it = m_BannersCache.find(name);
    if (it == m_BannersCache.end()) {
        LOG_ERR("Error al cambiar la posicion del banner `" + name + "`. No existe!");
        return;
    }
    // Moves the view alone: the settings record keeps its own position, and a hidden banner stays
    // hidden.
    it->second->setPosition(position);
    LOG_MSG("Set banner position " + name);
}

// Interstitials -----------------------------------------------------------------------------

bool AdsManager::CanShowInterstitial(const std::string& name) const {
    // True here does not promise an ad: with ImmediateAds, ShowInterstitial shows nothing and
    // calls the callback at once.
    if (engine::Application::isEditor() || m_Settings->ImmediateAds()) return true;
    if (AdsDisabled() || !IsAdUnitNameValid(name) || !m_SdkInitialized) return false;
    auto it = m_InterstitialsCache.find(name);
    return it != m_InterstitialsCache.end() && it->second && it->second->canShowAd();
}

void AdsManager::ShowInterstitial(const std::string& name, Callback onClosedOrFailed) {
    // A refusal still calls onClosedOrFailed, so a caller waiting to go on is not left hanging. A
    // null reason logs nothing here, and the other reasons begin with the quote that closes the
    // name.
    auto refuse = [&](const char* reason) {
        if (reason) LOG_ERR("Error al mostrar el interstitial `" + name + reason);
        if (onClosedOrFailed) onClosedOrFailed();
    };
    if (AdsDisabled() || !IsAdUnitNameValid(name) || !m_SdkInitialized || m_Settings->ImmediateAds())
        return refuse(nullptr);
    auto it = m_InterstitialsCache.find(name);
    if (it == m_InterstitialsCache.end()) return refuse("`: No existe o aun no ha sido cargado");
    std::shared_ptr<sdk::ads::InterstitialAd> ad = it->second;
    if (!ad) return refuse("`: Aun no ha sido cargado");
    // The ad stays in the cache until EndInterstitial, so the cache alone would not stop a second
    // show of it.
    if (contains(m_OpenedInterstitials, name)) return refuse("`: Ya esta siendo mostrado");
    if (!ad->canShowAd()) return refuse("`: CanShowAd = false");

    m_OpenedInterstitials.push_back(name);
    auto show = std::make_shared<InterstitialShow>();
    show->name = name;
    show->ad = ad;
    // Moved only now, because refuse uses it by reference and must not be called after this.
    show->onClosedOrFailed = std::move(onClosedOrFailed);
    auto end = OnMainThread([this, show] { EndInterstitial(*show); });
    // The first of the two reports ends the show; the other finds it handled.
    ad->onClosed = [show, end] {
        // exchange returns the old value, so one report alone sees false, even if both come
        // together.
        if (!show->handled.exchange(true)) end();
    };
    ad->onFailedToShow = [show, end](const std::string&) {
        if (!show->handled.exchange(true)) end();
    };
    LOG_MSG("Showing interstitial `" + name + "`");
    // The state is complete before show(), since the ad may report from inside it.
    m_Mostrando = name;
    ++m_IntersticialesMostrados;
    ad->show();
}

void AdsManager::EndInterstitial(const InterstitialShow& show) {
    // Destroyed before the cache entry goes: that entry may be the last owner, and lock() would
    // then give null.
    if (auto ad = show.ad.lock()) ad->destroy();
    std::erase(m_OpenedInterstitials, show.name);
    // Must precede the reload, which may store a null entry for a deferred record; erasing later
    // would lose it. Without ReloadAfterShow the key stays absent and the reload routine leaves it
    // alone.
    m_InterstitialsCache.erase(show.name);
    // Another ad may have been shown since, and its name must stay.
    if (m_Mostrando == show.name) m_Mostrando.reset();
    if (auto record = m_Settings->GetIntersticial(show.name); record && record->ReloadAfterShow()) {
        LOG_MSG("Reloading interstitial `" + show.name + "`");
        PreloadInterstitial(*record);
    }
    // Comes last, so a callback that shows another ad finds this one closed and its reload already
    // requested.
    if (show.onClosedOrFailed) show.onClosedOrFailed();
}

// Rewarded ads ---------------------------------------------------------------------------------

bool AdsManager::CanShowRewarded(const std::string& name) const {
    if (engine::Application::isEditor() || m_Settings->ImmediateAds()) return true;
    if (AdsDisabled() || !IsAdUnitNameValid(name) || !m_SdkInitialized) return false;
    auto it = m_RewardedsCache.find(name);
    return it != m_RewardedsCache.end() && it->second && it->second->canShowAd();
}

void AdsManager::ShowRewarded(const std::string& name, RewardedCallback onResult) {
    // Grants the reward with no ad and without checking the name.
    if (engine::Application::isEditor() || m_Settings->ImmediateAds())
        return Report(onResult, RewardedResult::REWARD);
    // A refusal is reported as FAILED, so onResult gets an answer here too.
    auto refuse = [&](const char* reason) {
        if (reason) LOG_ERR("Error al mostrar el recompensado `" + name + reason);
        Report(onResult, RewardedResult::FAILED);
    };
    if (AdsDisabled() || !IsAdUnitNameValid(name) || !m_SdkInitialized) return refuse(nullptr);
    auto it = m_RewardedsCache.find(name);
    if (it == m_RewardedsCache.end()) return refuse("`: No existe o aun no ha sido cargado");
    std::shared_ptr<sdk::ads::RewardedAd> ad = it->second;
    if (!ad) return refuse("`: Aun no ha sido cargado");
    if (!ad->canShowAd()) return refuse("`: CanShowAd = false");

    auto show = std::make_shared<RewardedShow>();
    show->name = name;
    show->ad = ad;
    show->onResult = std::move(onResult);
    // Two tasks because the outcome differs; both callbacks test show->handled, so one of the two
    // is queued.
    auto failed = OnMainThread([this, show] { EndRewarded(*show, true); });
    auto closed = OnMainThread([this, show] { EndRewarded(*show, false); });
    ad->onFailedToShow = [show, failed](const std::string&) {
        if (!show->handled.exchange(true)) failed();
    };
    ad->onClosed = [show, closed] {
        if (!show->handled.exchange(true)) closed();
    };
    LOG_MSG("Showing reward `" + name + "`");
    m_Mostrando = name;
    // Only notes the reward. EndRewarded reads it when the queue is drained, so a reward reported
    // just after the close, but before that, still counts.
    ad->show([show] { show->reward = true; });
}

void AdsManager::EndRewarded(const RewardedShow& show, bool failed) {
    // Comes before ReloadRewarded, which erases the cache's hold on the ad.
    if (auto ad = show.ad.lock()) ad->destroy();
    if (m_Mostrando == show.name) m_Mostrando.reset();
    ReloadRewarded(show.name);
    // A failure outweighs a reward already noted; an ad closed without one is SKIPPED.
    RewardedResult result = failed        ? RewardedResult::FAILED
                            : show.reward ? RewardedResult::REWARD
                                          : RewardedResult::SKIPPED;
    LOG_MSG(std::string("Reward result: ") + ::name(result));
    Report(show.onResult, result);
}

void AdsManager::ReloadRewarded(const std::string& name) {
    // Erased first, so the ad just shown is not offered again and a null stored for a deferred
    // record survives. Unlike interstitials, the reload does not depend on a setting.
    m_RewardedsCache.erase(name);
    LOG_MSG("Reloading reward `" + name + "`");
    // A name with no record is left without an entry, and the reload routine does not retry it.
    if (auto record = m_Settings->GetRewarded(name)) PreloadRewarded(*record);
}

void AdsManager::Report(const RewardedCallback& onResult, RewardedResult result) {
    // Counts rewards given without an ad as well, and those with no callback to tell.
    if (result == RewardedResult::REWARD) ++m_RecompensasOtorgadas;
    if (onResult) onResult(result);
}

void AdsManager::reflect(engine::Reflector<AdsManager>& r) {
    // The field that the data fills and awake() checks.
    r.field("m_Settings", &AdsManager::m_Settings);
}

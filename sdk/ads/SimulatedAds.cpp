/*
 * Plays an advertising SDK from settings and test scripts. A call is written to the journal, its
 * outcome is chosen from a script or the settings, and the answer is posted to the delivery, which
 * later runs the game's callback. The SDK object, its banners, its full-screen ads and the waiting
 * reports share one State, whose mutex guards what changes. That mutex is not recursive, so game
 * callbacks, record() and post() are called only once it is released.
 */
#include "sdk/ads/SimulatedAds.h"

#include <deque>
#include <map>
#include <mutex>

namespace sdk::ads {

namespace {

// The texts follow the enum's order and go into the journal and the test unit ids, so tests that
// match journal prefixes depend on them.
const char* formatName(AdFormat format) {
    constexpr const char* kNames[] = {"banner", "interstitial", "rewarded"};
    return kNames[int(format)];
}

// Returns a reference into s, so s must outlive its use.
const SimulationSettings::Load& loadSettings(const SimulationSettings& s, AdFormat format) {
    return format == AdFormat::Banner         ? s.banner
           : format == AdFormat::Interstitial ? s.interstitial
                                              : s.rewarded;
}

// A full-screen ad as the screen knows it.
class OnScreen {
public:
    virtual ~OnScreen() = default;
    virtual void report(ShowReport report) = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
};

} // namespace

// Held by shared pointer, so an ad the game still keeps can reach it after the SimulatedAds object
// is gone. Settings and delivery are filled in by the constructor and only read afterwards,
// without the lock; the members below the lock are used under it, as are the flags of the banners
// and ads.
struct SimulatedAds::State {
    SimulationSettings settings;
    std::unique_ptr<Delivery> delivery;

    mutable std::mutex lock;
    std::vector<Call> journal;
    int misuses = 0;
    bool consentAnswered = false;
    bool formDismissed = false;
    bool closedByPerson = false;
    std::map<AdFormat, std::deque<LoadOutcome>> loads;
    std::map<AdFormat, std::vector<ShowReport>> shows;
    // The ad now covering the screen, kept alive from show() until it is closed, fails or is
    // destroyed, even if the game drops its handle.
    std::shared_ptr<OnScreen> onScreen;
    // Weak, so the game alone decides how long a banner lives.
    std::vector<std::weak_ptr<class SimBanner>> banners;

    void record(std::string text) {
        std::lock_guard guard(lock);
        journal.push_back({std::move(text), std::this_thread::get_id()});
    }
    // Counts a call made in the wrong state and journals it with a prefix, so a search for the
    // plain call does not find it.
    void misuse(std::string text) {
        std::lock_guard guard(lock);
        ++misuses;
        journal.push_back({"misuse: " + std::move(text), std::this_thread::get_id()});
    }
    // Never under the lock: an inline delivery runs the report at once.
    void post(double delay, std::function<void()> report) { delivery->post(delay, std::move(report)); }
    // Uses up one scripted outcome per load, oldest first, then falls back on the settings. With a
    // script of one failure and settings that fill, the first load fails and the second succeeds.
    LoadOutcome nextLoad(AdFormat format) {
        std::lock_guard guard(lock);
        auto& scripted = loads[format];
        if (scripted.empty()) {
            const SimulationSettings::Load& load = loadSettings(settings, format);
            return {load.fill, load.error, false};
        }
        LoadOutcome next = scripted.front();
        scripted.pop_front();
        return next;
    }
};

namespace {

using State = SimulatedAds::State;

} // namespace

// Stands outside the unnamed namespace because State already names it as a class of sdk::ads;
// inside, it would be a different type. It must be owned by a shared pointer, since load() calls
// shared_from_this().
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::shared_ptr<State> state, std::string unitId, AdSize size, AdPosition position)
        : m_state(std::move(state)), m_on{std::move(unitId), size, position} {}

    void load(const AdRequest&) override {
        if (!use("load")) return;
        LoadOutcome outcome = m_state->nextLoad(AdFormat::Banner);
        if (outcome.hangs || !outcome.fill) return; // banners report only their loads
        // The report holds the banner itself, which therefore lives until the report has run or
        // been dropped.
        m_state->post(m_state->settings.banner.delay, [self = shared_from_this()] {
            {
                std::lock_guard guard(self->m_state->lock);
                self->m_loaded = true;
            }
            // Called after the guard's block has ended, because the callback may call hide() or
            // destroy(), which take the lock.
            if (self->onLoaded) self->onLoaded();
        });
    }
    void show() override { set("show", false); }
    void hide() override { set("hide", true); }
    void setPosition(AdPosition position) override {
        if (!use(std::string("setPosition ") + name(position))) return;
        std::lock_guard guard(m_state->lock);
        m_on.position = position;
    }
    void destroy() override {
        if (!use("destroy")) return;
        std::lock_guard guard(m_state->lock);
        m_destroyed = true;
    }
    // Under the state's lock.
    bool visibleLocked() const { return m_loaded && !m_hidden && !m_destroyed; }
    const SimulatedAds::ShownBanner& onScreenLocked() const { return m_on; }

private:
    // Gate for the banner's calls: journals the call and returns true, or records a misuse and
    // returns false once the banner is destroyed. The flag is copied out under the lock because
    // record() and misuse() lock it again. A call "hide" on unit "u1" gives "banner.hide u1".
    bool use(const std::string& call) {
        bool destroyed;
        {
            std::lock_guard guard(m_state->lock);
            destroyed = m_destroyed;
        }
        if (destroyed) {
            m_state->misuse("banner." + call + " " + m_on.unitId + " after destroy");
            return false;
        }
        m_state->record("banner." + call + " " + m_on.unitId);
        return true;
    }
    void set(const char* call, bool hidden) {
        if (!use(call)) return;
        std::lock_guard guard(m_state->lock);
        m_hidden = hidden;
    }

    std::shared_ptr<State> m_state;
    SimulatedAds::ShownBanner m_on;
    bool m_loaded = false;
    bool m_hidden = false;
    bool m_destroyed = false;
};

namespace {

// An interstitial or rewarded ad of the simulation: shown once, it sends its reports.
template <class Base>
class SimAd : public Base, public OnScreen, public std::enable_shared_from_this<SimAd<Base>> {
public:
    SimAd(std::shared_ptr<State> state, AdFormat adFormat, std::string unit) : m_state(std::move(state)) {
        format = adFormat;
        unitId = std::move(unit);
    }
    // Turns false when show() is accepted, not when the ad closes.
    bool canShowAd() const override {
        std::lock_guard guard(m_state->lock);
        return !m_shown && !m_destroyed;
    }
    void destroy() override {
        {
            std::lock_guard guard(m_state->lock);
            if (!m_destroyed) {
                m_destroyed = true;
                // Only this ad is taken off; another one shown since stays.
                if (m_state->onScreen.get() == this) m_state->onScreen.reset();
                m_state->journal.push_back(
                    {std::string(formatName(format)) + ".destroy " + unitId, std::this_thread::get_id()});
                return;
            }
        }
        // Reached only by a repeated destroy(), after the guard has gone, because misuse() takes
        // the lock itself.
        m_state->misuse(std::string(formatName(format)) + ".destroy " + unitId + " twice");
    }
    // Earned leaves the ad on the screen; Closed and Failed take it off before the game hears of
    // it, so a callback that looks at the screen or shows the next ad finds this one gone.
    void report(ShowReport report) override {
        if (report == ShowReport::Earned) {
            // Empty for an interstitial, where a scripted Earned does nothing.
            if (m_earned) m_earned();
            return;
        }
        {
            std::lock_guard guard(m_state->lock);
            if (m_state->onScreen.get() == this) m_state->onScreen.reset();
        }
        if (report == ShowReport::Closed && this->onClosed) this->onClosed();
        if (report == ShowReport::Failed && this->onFailedToShow) this->onFailedToShow(failure());
    }

protected:
    // Accepts the first show and journals any later one, or one after destroy(), as a misuse with
    // no report. The state changes and the choice of reports happen under one lock, so two threads
    // cannot both show the ad. The reports are posted after it is released, because an inline
    // delivery runs them at once and report() locks again.
    void start(std::function<void()> earned) {
        std::vector<ShowReport> reports;
        double delay = 0.0;
        {
            std::lock_guard guard(m_state->lock);
            std::string call = std::string(formatName(format)) + ".show " + unitId;
            if (m_shown || m_destroyed) {
                ++m_state->misuses;
                // Written directly, as misuse() would lock the mutex already held here.
                m_state->journal.push_back({"misuse: " + call, std::this_thread::get_id()});
                return;
            }
            m_state->journal.push_back({call, std::this_thread::get_id()});
            m_shown = true;
            m_earned = std::move(earned);
            reports = scriptedLocked(delay);
            // An ad whose first report is Failed never reaches the screen. One with no reports
            // does, and stays until closeShownAd() or destroy().
            if (reports.empty() || reports.front() != ShowReport::Failed)
                m_state->onScreen = std::static_pointer_cast<OnScreen>(this->shared_from_this());
        }
        auto self = this->shared_from_this();
        // All reports get the same delay, so their order rests on the delivery keeping the posting
        // order for equal times.
        for (ShowReport r : reports)
            m_state->post(delay, [self, r] { self->report(r); });
    }

private:
    // The reports of this show; none while a person is to close it.
    std::vector<ShowReport> scriptedLocked(double& delay) const {
        const SimulationSettings& s = m_state->settings;
        // The first match wins: a test's script, the settings' error, closing by a person, then
        // the timed close. A script is copied, not used up, so it serves every later show of its
        // format.
        if (auto it = m_state->shows.find(format); it != m_state->shows.end()) return it->second;
        if (!s.show.error.empty()) return {ShowReport::Failed};
        if (m_state->closedByPerson) return {};
        // Only the timed close waits; the other cases leave the delay at 0. With closesAfter at 5,
        // a rewarded ad sends Earned and then Closed, both due 5 seconds after the show.
        delay = s.show.closesAfter;
        if (format == AdFormat::Rewarded && s.show.rewardEarned)
            return {ShowReport::Earned, ShowReport::Closed};
        return {ShowReport::Closed};
    }
    std::string failure() const {
        const std::string& error = m_state->settings.show.error;
        // The fixed text serves a scripted failure when the settings name no error.
        return error.empty() ? "The ad failed to show" : error;
    }

    std::shared_ptr<State> m_state;
    bool m_shown = false;
    bool m_destroyed = false;
    std::function<void()> m_earned;
};

class SimInterstitial : public SimAd<InterstitialAd> {
public:
    using SimAd::SimAd;
    // No reward callback: report() tests for that before calling it.
    void show() override { start(nullptr); }
};

class SimRewarded : public SimAd<RewardedAd> {
public:
    using SimAd::SimAd;
    void show(std::function<void()> onEarned) override { start(std::move(onEarned)); }
};

// Each extra adds a space, then network, key and value: network 2 with key "a" and value "b" gives
// " 2:a=b".
std::string describe(const AdRequest& request) {
    std::string text;
    for (const MediationExtra& extra : request.extras)
        text += " " + std::to_string(extra.network) + ":" + extra.key + "=" + extra.value;
    return text;
}

// Ad is the interface the callback receives, Made the simulated class built for it. The outcome is
// taken at the call, not when the report runs, so scripted outcomes follow the order of the calls.
// A hanging load is still journaled and still uses up its outcome, but done is never called.
template <class Ad, class Made>
void loadFullScreen(const std::shared_ptr<State>& state, AdFormat format, const std::string& unitId,
                    const AdRequest& request, LoadCallback<Ad> done) {
    state->record(std::string("load ") + formatName(format) + " " + unitId + describe(request));
    LoadOutcome outcome = state->nextLoad(format);
    if (outcome.hangs) return;
    // The ad is created only when the report runs; a failed load passes null and the error text.
    state->post(loadSettings(state->settings, format).delay, [state, format, unitId, outcome, done] {
        if (outcome.fill)
            done(std::make_shared<Made>(state, format, unitId), std::nullopt);
        else
            done(nullptr, outcome.error);
    });
}

} // namespace

SimulatedAds::SimulatedAds(SimulationSettings settings, std::unique_ptr<Delivery> delivery)
    : m_state(std::make_shared<State>()) {
    m_state->settings = std::move(settings);
    m_state->delivery = std::move(delivery);
}

SimulatedAds::~SimulatedAds() {
    shutdown();
}

// Replaces whatever outcomes were left; an empty list hands the format back to the settings.
void SimulatedAds::scriptLoads(AdFormat format, std::vector<LoadOutcome> outcomes) {
    std::lock_guard guard(m_state->lock);
    m_state->loads[format].assign(outcomes.begin(), outcomes.end());
}

// Even an empty list counts as a script: the format's ads then send no reports and stay up,
// whatever the settings say.
void SimulatedAds::scriptShows(AdFormat format, std::vector<ShowReport> reports) {
    std::lock_guard guard(m_state->lock);
    m_state->shows[format] = std::move(reports);
}

// Looked at when an ad is shown, so one already up keeps the reports posted for it.
void SimulatedAds::setClosedByPerson(bool byPerson) {
    std::lock_guard guard(m_state->lock);
    m_state->closedByPerson = byPerson;
}

// Plays the person's tap on close, and does nothing when no ad is up. The handle is copied so the
// lock can go before record() and post(). The ad leaves the screen when its Closed report runs,
// not here.
void SimulatedAds::closeShownAd() {
    std::shared_ptr<OnScreen> shown;
    {
        std::lock_guard guard(m_state->lock);
        shown = m_state->onScreen;
    }
    if (!shown) return;
    m_state->record(std::string("close ") + formatName(shown->format) + " " + shown->unitId);
    // Posted before Closed, so the game learns of the reward first.
    if (shown->format == AdFormat::Rewarded && m_state->settings.show.rewardEarned)
        m_state->post(0.0, [shown] { shown->report(ShowReport::Earned); });
    m_state->post(0.0, [shown] { shown->report(ShowReport::Closed); });
}

SimulatedAds::Screen SimulatedAds::screen() const {
    std::lock_guard guard(m_state->lock);
    Screen screen;
    if (m_state->onScreen) screen.fullScreen = ShownAd{m_state->onScreen->format, m_state->onScreen->unitId};
    for (const auto& weak : m_state->banners) {
        // A banner the game has released no longer locks and is skipped, even if destroy() was
        // never called.
        if (auto banner = weak.lock(); banner && banner->visibleLocked())
            screen.banners.push_back(banner->onScreenLocked());
    }
    return screen;
}

// Returns a copy, so the caller can read it while SDK threads add more.
std::vector<SimulatedAds::Call> SimulatedAds::journal() const {
    std::lock_guard guard(m_state->lock);
    return m_state->journal;
}

std::vector<std::string> SimulatedAds::calls(const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const Call& call : journal()) {
        // Matches the start of the text only: "load rewarded" finds each such load, whatever its
        // unit id.
        if (call.text.starts_with(prefix)) texts.push_back(call.text);
    }
    return texts;
}

int SimulatedAds::misuses() const {
    std::lock_guard guard(m_state->lock);
    return m_state->misuses;
}

const SimulationSettings& SimulatedAds::settings() const {
    return m_state->settings;
}

// Consent ----------------------------------------------------------------------------------

void SimulatedAds::resetConsent() {
    m_state->record("resetConsent");
    std::lock_guard guard(m_state->lock);
    m_state->consentAnswered = false;
    m_state->formDismissed = false;
}

void SimulatedAds::requestConsentUpdate(const ConsentRequest& request, ErrorCallback done) {
    std::string ids;
    for (const std::string& id : request.testDeviceHashedIds)
        ids += " " + id;
    m_state->record(std::string("requestConsentUpdate") + (request.debugGeographyEea ? " eea" : "") + ids);
    const SimulationSettings::Consent& consent = m_state->settings.consent;
    // Without an answer, done is never called and the status stays as it was.
    if (!consent.answers) return;
    m_state->post(consent.delay, [state = m_state, done] {
        {
            std::lock_guard guard(state->lock);
            // Set before done runs, so the callback can already ask for the status. An update that
            // ends in an error counts as answered too.
            state->consentAnswered = true;
        }
        const std::string& error = state->settings.consent.updateError;
        done(error.empty() ? Error() : Error(error));
    });
}

void SimulatedAds::loadAndShowConsentFormIfRequired(ErrorCallback dismissed) {
    m_state->record("loadAndShowConsentFormIfRequired");
    const SimulationSettings::Consent& consent = m_state->settings.consent;
    bool needed = consent.status != ConsentStatus::NotRequired;
    // When no form is needed, dismissed is still called, through the delivery and with no delay.
    m_state->post(needed ? consent.delay : 0.0, [state = m_state, dismissed] {
        {
            std::lock_guard guard(state->lock);
            state->formDismissed = true;
        }
        const std::string& error = state->settings.consent.formError;
        dismissed(error.empty() ? Error() : Error(error));
    });
}

void SimulatedAds::showPrivacyOptionsForm(ErrorCallback dismissed) {
    m_state->record("showPrivacyOptionsForm");
    // Only reports back; the consent state is left as it is.
    m_state->post(m_state->settings.consent.delay, [dismissed] { dismissed(std::nullopt); });
}

// Unknown until the update answers; required until the form has the user's answer.
ConsentStatus SimulatedAds::consentStatus() const {
    std::lock_guard guard(m_state->lock);
    ConsentStatus answer = m_state->settings.consent.status;
    if (!m_state->consentAnswered) return ConsentStatus::Unknown;
    // With Obtained in the settings, the status goes from Unknown to Required once the update
    // answers, and to Obtained once the form is dismissed.
    if (answer == ConsentStatus::NotRequired || m_state->formDismissed) return answer;
    return ConsentStatus::Required;
}

bool SimulatedAds::canRequestAds() const {
    std::lock_guard guard(m_state->lock);
    // The form plays no part: after the update answers, the settings' flag decides.
    return m_state->consentAnswered && m_state->settings.consent.canRequestAds;
}

bool SimulatedAds::privacyOptionsRequired() const {
    std::lock_guard guard(m_state->lock);
    return m_state->consentAnswered && m_state->settings.consent.privacyOptionsRequired;
}

void SimulatedAds::setNetwork1ConsentMetadata(const std::string& key, bool value) {
    m_state->record("network1 " + key + "=" + (value ? "true" : "false"));
}

void SimulatedAds::setNetwork2CcpaStatus(bool consented) {
    m_state->record(std::string("network2 ccpa=") + (consented ? "true" : "false"));
}

void SimulatedAds::setNetwork3Metadata(const std::string& key, const std::string& value) {
    m_state->record("network3 " + key + "=" + value);
}

// The SDK ------------------------------------------------------------------------------------

std::string SimulatedAds::productName() const {
    return "Simulated Ads";
}

void SimulatedAds::setIosPauseOnBackground(bool pause) {
    m_state->record(std::string("setIosPauseOnBackground ") + (pause ? "true" : "false"));
}

void SimulatedAds::setTestDeviceIds(const std::vector<std::string>& ids) {
    std::string text = "setTestDeviceIds";
    for (const std::string& id : ids)
        text += " " + id;
    m_state->record(text);
}

void SimulatedAds::initialize(std::function<void(std::optional<InitializationStatus>)> done) {
    m_state->record("initialize");
    const SimulationSettings::Initialization& init = m_state->settings.initialization;
    if (!init.answers) return;
    m_state->post(init.delay, [state = m_state, done] {
        const SimulationSettings::Initialization& i = state->settings.initialization;
        // Failure is told by an empty optional, not by an empty list of adapters, which is a valid
        // success.
        done(i.succeeds ? std::optional(InitializationStatus{i.adapters}) : std::nullopt);
    });
}

std::shared_ptr<BannerView> SimulatedAds::createBanner(const std::string& unitId, AdSize size,
                                                       AdPosition position) {
    // Journaled before the guard below is taken, since record() locks the same mutex.
    m_state->record("createBanner " + unitId + " " + std::to_string(size.width) + "x" +
                    std::to_string(size.height) + " " + name(position));
    auto banner = std::make_shared<SimBanner>(m_state, unitId, size, position);
    std::lock_guard guard(m_state->lock);
    m_state->banners.push_back(banner);
    return banner;
}

void SimulatedAds::loadInterstitial(const std::string& unitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> done) {
    loadFullScreen<InterstitialAd, SimInterstitial>(m_state, AdFormat::Interstitial, unitId, request,
                                                    std::move(done));
}

void SimulatedAds::loadRewarded(const std::string& unitId, const AdRequest& request,
                                LoadCallback<RewardedAd> done) {
    loadFullScreen<RewardedAd, SimRewarded>(m_state, AdFormat::Rewarded, unitId, request, std::move(done));
}

void SimulatedAds::openAdInspector(ErrorCallback closed) {
    m_state->record("openAdInspector");
    // A delay of 0 still goes through the delivery: on the frame clock the callback waits for the
    // next advance.
    m_state->post(0.0, [closed] { closed(std::nullopt); });
}

std::string SimulatedAds::testUnitId(AdFormat format) const {
    return std::string("sim-test-") + formatName(format);
}

// Also called by the destructor, so the delivery's stop() must bear being called twice. Dropping
// the waiting reports releases their hold on the State, which itself owns the delivery.
void SimulatedAds::shutdown() {
    m_state->delivery->stop();
}

} // namespace sdk::ads

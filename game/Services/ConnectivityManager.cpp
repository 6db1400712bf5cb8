/*
 * Runs one long routine, started in start(), that checks the connection, waits, and checks again.
 * CheckConnection leaves its outcome in _connected, which both the watchdog loop and
 * WaitForConnection read when it ends; _connAttempts counts the failures in a row. Pausing and the
 * popup belong to the watchdog alone, so calling CheckConnection from elsewhere changes _connected
 * but never blocks play.
 */
#include "Services/ConnectivityManager.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Core/GameConfigurationAccesor.h"

#include "engine/platform/HttpHead.h"

#include <algorithm>
#include <memory>

namespace {

// Null when there is no accessor or it holds no settings; each caller here tests for it.
const GameConfigurationScriptableObject* configuration() {
    GameConfigurationAccesor* accessor = GameConfigurationAccesor::Instance();
    return accessor ? accessor->Settings().get() : nullptr;
}

} // namespace

const char* name(ConnectivityManager::State state) {
    // Indexed by the enum's value, so the names must keep the order of State: Blocked is 4 and
    // gives "blocked".
    constexpr const char* kNames[] = {"off", "waiting", "online", "retrying", "blocked"};
    return kNames[int(state)];
}

void ConnectivityManager::awake() {
    Instance(this);
}

void ConnectivityManager::start() {
    startRoutine(Watchdog());
}

float ConnectivityManager::RetryInterval() const {
    const GameConfigurationScriptableObject* settings = configuration();
    // The floor also covers missing settings and a zero interval: 0 becomes 0.25 s, while 3 stays
    // 3 s.
    return std::max(settings ? settings->internetConnectionRetryInterval : 0.0f, kMinRetryInterval);
}

std::vector<std::string> ConnectivityManager::ProbeUrls() const {
    const GameConfigurationScriptableObject* settings = configuration();
    // With no URLs the loop in CheckConnection never runs, so the check counts as failed.
    if (!settings) return {};
    return {settings->generate204BaseAddress + "/generate_204",
            settings->connectTestBaseAddress + "/connecttest.txt"};
}

engine::Routine ConnectivityManager::CheckConnection() {
    // Cleared before the first probe, so Connected() reads false while a check is still running,
    // even when the last one succeeded.
    _connected = false;
    for (const std::string& url : ProbeUrls()) {
        auto request = std::make_unique<engine::HttpHead>(url, kCheckTimeout);
        // The condition holds a plain pointer; request stays in this routine's frame until the
        // wait is over, so the pointer remains valid.
        co_await engine::waitUntil([probe = request.get()] { return probe->done(); });
        if (request->result() == engine::HttpResult::Success) {
            _connected = true;
            co_return;
        }
    }
}

engine::Routine ConnectivityManager::WaitForConnection() {
    // The watchdog enters with _connected false from the failed check; were it true, this would
    // return without a check or a wait.
    while (!_connected) {
        co_await CheckConnection();
        co_await engine::waitForSecondsRealtime(RetryInterval());
    }
}

engine::Routine ConnectivityManager::Watchdog() {
    // Without the configuration (start-up disabled) the watchdog stays off too.
    const GameConfigurationScriptableObject* settings = configuration();
    // Ending here leaves m_State at Off.
    if (!settings || !settings->internetConnectionRequired) co_return;
    // Checked here: the popup's own first frame never comes when its template is missing.
    ConnectivityErrorPopup::CheckTemplate();
    m_State = State::WaitingForGameState;
    co_await engine::waitUntil([] { return bool(EstadoJuego::estadoJuego); });
    for (;;) {
        co_await CheckConnection();
        if (_connected) {
            _connAttempts = 0;
            m_State = State::Online;
            co_await engine::waitForSecondsRealtime(kOnlineInterval);
            continue;
        }
        // Counted before the comparison: failures 1 and 2 retry, failure 3 falls through to the
        // block.
        if (++_connAttempts < MAX_ATTEMPTS_BEFORE_SHOWING_ERROR) {
            m_State = State::Retrying;
            co_await engine::waitForSecondsRealtime(RetryInterval());
            continue;
        }
        m_State = State::Blocked;
        engine::Ref<EstadoJuego> estado = EstadoJuego::estadoJuego;
        estado->Pause();
        popupInstance = ConnectivityErrorPopup::Show();
        co_await WaitForConnection();
        // The reference taken before the pause is kept, so the resume goes to the object that was
        // paused; it is tested because that object may have gone during the wait.
        if (estado) estado->TryUnPause();
        if (popupInstance) popupInstance->Close();
        // Starts the count afresh, so another block again takes three failures in a row.
        _connAttempts = 0;
        m_State = State::Online;
    }
}

void ConnectivityManager::reflect(engine::Reflector<ConnectivityManager>&) {}

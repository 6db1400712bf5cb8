#pragma once
// The connectivity watchdog, made at start-up from "Prefabs/ConnectivityManager" and kept for
// the whole run. When the configuration asks for an internet connection, it probes the
// configured endpoints (an HTTP HEAD each, sent off the main thread) every 5 s of real time;
// after three failed checks in a row it pauses the game through the counted pause and puts up
// its popup, until a check succeeds and one more retry interval has passed.
//
// Timeline when the network goes: checks c1, c2, c3 fail with a retry interval after the
// first two; the game pauses as c3 ends; checks then repeat, each followed by an interval;
// the interval after the first successful one ends the block: resumed, popup closed, and a
// check at once. Everything runs on real time, so it goes on while the game is paused.
#include "Core/PersistentUniqueSingleton.h"
#include "Services/ConnectivityErrorPopup.h"

#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

#include <string>
#include <vector>

class ConnectivityManager : public PersistentUniqueSingleton<ConnectivityManager> {
public:
    enum class State { Off, WaitingForGameState, Online, Retrying, Blocked };

    static constexpr int MAX_ATTEMPTS_BEFORE_SHOWING_ERROR = 3;
    static constexpr float kCheckTimeout = 5.0f;      // seconds for each probe
    static constexpr float kOnlineInterval = 5.0f;    // real seconds between checks while online
    static constexpr float kMinRetryInterval = 0.25f; // so a failing probe never loops back-to-back

    // One check: the probes in order, until one succeeds; the outcome is left in Connected().
    engine::Routine CheckConnection();
    // Ends one retry interval after a check has succeeded.
    engine::Routine WaitForConnection();

    bool Connected() const { return _connected; }
    int Attempts() const { return _connAttempts; }
    State CurrentState() const { return m_State; }
    const engine::Ref<ConnectivityErrorPopup>& Popup() const { return popupInstance; }

    void awake() override;
    void start() override;

    static void reflect(engine::Reflector<ConnectivityManager>& r);

private:
    engine::Routine Watchdog();
    float RetryInterval() const;
    std::vector<std::string> ProbeUrls() const;

    engine::Ref<ConnectivityErrorPopup> popupInstance;
    bool _connected = false;
    int _connAttempts = 0;
    State m_State = State::Off;
};

const char* name(ConnectivityManager::State state);

/*
 * Runs a single start-up sequence: start launches CheckDependencies, which waits for the SDK's
 * answer and then either calls Initialize or logs the failed status. m_Initialized separates the
 * first Initialize from later ones. The SDK is fetched from the runtime on each use and not
 * stored.
 */
#include "Services/AnalyticsLogger.h"

#include "sdk/online/OnlineServices.h"
#include "sdk/online/Ready.h"

#include "engine/core/Log.h"

void AnalyticsLogger::awake() {
    Instance(this);
}

void AnalyticsLogger::start() {
    startRoutine(CheckDependencies());
}

sdk::online::AnalyticsSdk& AnalyticsLogger::Sdk() const {
    return gameObject().runtime().system<sdk::online::OnlineServices>().analytics();
}

engine::Routine AnalyticsLogger::CheckDependencies() {
    std::shared_future<sdk::online::DependencyStatus> answer = Sdk().checkAndFixDependencies();
    // The condition holds the frame's future by address: it lives as long as the wait.
    co_await engine::waitUntil([future = &answer] { return sdk::online::ready(*future); });
    // get returns at once here, because the wait above ends only when the future is ready.
    sdk::online::DependencyStatus status = answer.get();
    if (status == sdk::online::DependencyStatus::Available) {
        Initialize();
    } else {
        LOG_ERR("Could not resolve all " + Sdk().productName() +
                " dependencies: " + sdk::online::name(status));
    }
}

void AnalyticsLogger::Initialize() {
    // Initialize is public, so this guard keeps a call from elsewhere from logging a second login.
    if (m_Initialized) return;
    m_App = Sdk().defaultApp();
    m_Initialized = true;
    Sdk().logEvent("login");
}

void AnalyticsLogger::LOG_MSG(const std::string& message) {
    engine::Log::message("Analytics: " + message);
}

void AnalyticsLogger::LOG_ERR(const std::string& error) {
    engine::Log::error("Analytics: " + error);
}

void AnalyticsLogger::reflect(engine::Reflector<AnalyticsLogger>&) {}

/*
 * Owns the two SDKs and makes a simulation for whichever is first asked for with none in place. At
 * the start of a frame it waits for the simulations' workers, and it shuts an SDK down before
 * replacing or destroying it.
 */
#include "sdk/online/OnlineServices.h"

#include "sdk/online/SimulatedAnalytics.h"
#include "sdk/online/SimulatedSignIn.h"

#include "engine/core/Runtime.h"

namespace sdk::online {

OnlineServices::~OnlineServices() {
    if (m_analytics) m_analytics->shutdown();
    if (m_signIn) m_signIn->shutdown();
}

void OnlineServices::input() {
    // The cast gives null both for an SDK not made yet and for one that is no simulation, so
    // neither is waited for.
    if (auto* simulated = dynamic_cast<SimulatedAnalytics*>(m_analytics.get())) simulated->settle();
    if (auto* simulated = dynamic_cast<SimulatedSignIn*>(m_signIn.get())) simulated->settle();
}

AnalyticsSdk& OnlineServices::analytics() {
    if (!m_analytics)
        m_analytics =
            std::make_unique<SimulatedAnalytics>(m_runtime.persistentDataPath() / "analytics.jsonl");
    return *m_analytics;
}

SignInSdk& OnlineServices::signIn() {
    if (!m_signIn) m_signIn = std::make_unique<SimulatedSignIn>();
    return *m_signIn;
}

AnalyticsSdk& OnlineServices::install(std::unique_ptr<AnalyticsSdk> sdk) {
    // References handed out earlier for the old SDK are invalid after the replacement.
    if (m_analytics) m_analytics->shutdown();
    m_analytics = std::move(sdk);
    return *m_analytics;
}

SignInSdk& OnlineServices::install(std::unique_ptr<SignInSdk> sdk) {
    if (m_signIn) m_signIn->shutdown();
    m_signIn = std::move(sdk);
    return *m_signIn;
}

} // namespace sdk::online

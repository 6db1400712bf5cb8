#pragma once
// The runtime's analytics SDK and online-services sign-in. Unless a test or a real build
// installs others, they are the simulations: the sign-in succeeds, the analytics check
// answers that everything is available, and events go to analytics.jsonl in the persistent
// data folder.
#include "sdk/online/AnalyticsSdk.h"
#include "sdk/online/SignInSdk.h"

#include "engine/core/System.h"

#include <memory>

namespace engine {
class Runtime;
}

namespace sdk::online {

class OnlineServices : public engine::System {
public:
    explicit OnlineServices(engine::Runtime& runtime) : m_runtime(runtime) {}
    ~OnlineServices() override;

    // Each frame starts once the simulations have answered what was asked before it, so their
    // answers are seen on the same frame at any speed, and a replay plays the same.
    void input() override;

    // The first call without one installed makes the simulation.
    AnalyticsSdk& analytics();
    SignInSdk& signIn();
    // Put an SDK in place of the simulation, before the game asks for one.
    AnalyticsSdk& install(std::unique_ptr<AnalyticsSdk> sdk);
    SignInSdk& install(std::unique_ptr<SignInSdk> sdk);

private:
    engine::Runtime& m_runtime;
    std::unique_ptr<AnalyticsSdk> m_analytics;
    std::unique_ptr<SignInSdk> m_signIn;
};

} // namespace sdk::online

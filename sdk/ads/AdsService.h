#pragma once
// The runtime's advertising SDK, and the game's ads-off input that comes with it. Unless a
// test or a real build installs another, it is the simulation, answering from the data
// root's sdk/ads.json on the program's frame clock.
#include "sdk/ads/AdsSdk.h"
#include "sdk/ads/SimulatedAds.h"

#include "engine/core/System.h"

#include <memory>

namespace engine {
class Runtime;
}

namespace sdk::ads {

class AdsService : public engine::System {
public:
    explicit AdsService(engine::Runtime& runtime) : m_runtime(runtime) {}
    ~AdsService() override;

    // The SDK in use; the first call without one installed makes the simulation (a bad
    // settings file is logged once, and the defaults answer).
    AdsSdk& sdk();
    // Puts an SDK in place of the simulation, before the ads manager asks for one.
    AdsSdk& install(std::unique_ptr<AdsSdk> sdk, bool adsDisabled = false);
    // Installs the simulation with these settings on the frame clock.
    SimulatedAds& simulate(SimulationSettings settings);
    // The SDK in use when it is the simulation, else null.
    SimulatedAds* simulation();
    // What turns the game's ads off: the simulation's "adsDisabled", or the installer's word.
    bool adsDisabled() const { return m_adsDisabled; }

    // The simulation's clock follows the program's real frame time.
    void input() override;

private:
    engine::Runtime& m_runtime;
    std::unique_ptr<AdsSdk> m_sdk;
    ClockDelivery* m_clock = nullptr;
    bool m_adsDisabled = false;
};

} // namespace sdk::ads

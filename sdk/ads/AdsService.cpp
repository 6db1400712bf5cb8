/*
 * Owns one SDK at a time and creates the simulation on first use if none was installed. Replacing
 * or destroying the service's SDK shuts the old one down first, so its callbacks have ended before
 * the object goes. Each frame's input() moves the simulation's clock and waits for the reports
 * then due.
 */
#include "sdk/ads/AdsService.h"

#include "engine/core/Codec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace sdk::ads {

AdsService::~AdsService() {
    if (m_sdk) m_sdk->shutdown();
}

AdsSdk& AdsService::sdk() {
    if (m_sdk) return *m_sdk;
    SimulationSettings settings;
    try {
        settings = readSimulationSettings(m_runtime.options().dataRoot / "sdk" / "ads.json");
    } catch (const engine::LoadError& error) {
        engine::Log::error(std::string("Ads: ") + error.what());
    }
    return simulate(std::move(settings));
}

AdsSdk& AdsService::install(std::unique_ptr<AdsSdk> sdk, bool adsDisabled) {
    if (m_sdk) m_sdk->shutdown();
    m_sdk = std::move(sdk);
    // The old clock belonged to the SDK just replaced; simulate() sets the new one after this
    // returns.
    m_clock = nullptr;
    m_adsDisabled = adsDisabled;
    return *m_sdk;
}

SimulatedAds& AdsService::simulate(SimulationSettings settings) {
    auto clock = std::make_unique<ClockDelivery>();
    ClockDelivery* delivery = clock.get();
    // Read before settings is moved into the simulation.
    bool adsDisabled = settings.adsDisabled;
    auto& simulation = static_cast<SimulatedAds&>(
        install(std::make_unique<SimulatedAds>(std::move(settings), std::move(clock)), adsDisabled));
    m_clock = delivery;
    return simulation;
}

SimulatedAds* AdsService::simulation() {
    return dynamic_cast<SimulatedAds*>(m_sdk.get());
}

void AdsService::input() {
    if (m_clock) m_clock->advanceTo(m_runtime.clock().unscaledTime);
}

} // namespace sdk::ads

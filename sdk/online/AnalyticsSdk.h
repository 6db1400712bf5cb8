#pragma once
// The analytics SDK as the game uses it: a check (and, where it can, a fix) of what it
// needs on the device, its default app, and events by name.
#include <future>
#include <string>

namespace sdk::online {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* name(DependencyStatus status);

// The SDK's handle on its configured app.
struct AnalyticsApp {
    std::string name;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Completes later, on a thread of the SDK's.
    virtual std::shared_future<DependencyStatus> checkAndFixDependencies() = 0;
    virtual AnalyticsApp defaultApp() = 0;
    // Returns without waiting for the network; the event is delivered later.
    virtual void logEvent(const std::string& name) = 0;
    virtual std::string productName() const = 0;
    // Delivers what is queued and stops the SDK's threads; nothing is reported afterwards.
    virtual void shutdown() = 0;
};

} // namespace sdk::online

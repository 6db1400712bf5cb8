#pragma once
// The game's analytics: made at start-up from "Prefabs/AnalyticsLogger" and kept for the
// whole run. On its first frame it asks the SDK to check what it needs on the device; when
// all is there it sends the run's one event, "login". The answer is awaited without
// blocking the frame, and handled on the main thread.
#include "Core/PersistentUniqueSingleton.h"

#include "sdk/online/AnalyticsSdk.h"

#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"

#include <optional>
#include <string>

class AnalyticsLogger : public PersistentUniqueSingleton<AnalyticsLogger> {
public:
    // Once: the default app, then the login event. Later calls send nothing.
    void Initialize();
    bool Initialized() const { return m_Initialized; }
    static void LOG_MSG(const std::string& message);
    static void LOG_ERR(const std::string& error);

    void awake() override;
    void start() override;

    static void reflect(engine::Reflector<AnalyticsLogger>& r);

private:
    engine::Routine CheckDependencies();
    sdk::online::AnalyticsSdk& Sdk() const;

    std::optional<sdk::online::AnalyticsApp> m_App;
    bool m_Initialized = false;
};

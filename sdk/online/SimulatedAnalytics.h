#pragma once
// The analytics SDK simulated: the dependency check answers on its worker with the status
// it is given (or never), and each event is appended to a log file, one JSON line each:
// {"event": name, "parameters": {}, "time": UTC time of the call}. The line is written on the
// worker, so a frame that logs opens no file; it is on disk by the next frame (the services
// settle the worker then) and at shutdown, which writes what is queued first.
// It keeps a journal of the calls with the calling thread, for tests.
#include "engine/platform/Worker.h"
#include "sdk/online/AnalyticsSdk.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sdk::online {

class SimulatedAnalytics : public AnalyticsSdk {
public:
    struct Call {
        std::string text;
        std::thread::id thread;
    };

    // answer: what the dependency check reports; none: it never reports.
    explicit SimulatedAnalytics(std::filesystem::path logFile,
                                std::optional<DependencyStatus> answer = DependencyStatus::Available);
    ~SimulatedAnalytics() override;

    std::vector<Call> journal() const;
    std::thread::id workerThread() const;
    const std::filesystem::path& logFile() const { return m_logFile; }

    std::shared_future<DependencyStatus> checkAndFixDependencies() override;
    AnalyticsApp defaultApp() override;
    void logEvent(const std::string& name) override;
    std::string productName() const override { return "Analytics"; }
    void shutdown() override;
    // Blocks until the worker has answered every call made so far (on the main thread, which
    // alone shuts it down).
    void settle();

private:
    void record(std::string text);
    void append(const std::string& event, std::time_t time) const;

    const std::filesystem::path m_logFile;
    const std::optional<DependencyStatus> m_answer;
    mutable std::mutex m_mutex;
    std::vector<Call> m_journal;
    std::vector<std::promise<DependencyStatus>> m_unanswered; // kept, so they never break
    std::unique_ptr<engine::Worker> m_worker = std::make_unique<engine::Worker>();
};

} // namespace sdk::online

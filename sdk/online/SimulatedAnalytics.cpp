/*
 * Calls are journaled on the calling thread, while answers and file writes run as tasks on the
 * worker. One mutex guards the journal, the unanswered promises and the worker pointer. Shutdown
 * takes the worker away, and later calls are still journaled but write nothing.
 */
#include "sdk/online/SimulatedAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fmt/chrono.h>

#include <ctime>
#include <fstream>

namespace sdk::online {

const char* name(DependencyStatus status) {
    // Indexed by the enum's value, so the order must match DependencyStatus.
    constexpr const char* kNames[] = {
        "Available",           "UnavailableDisabled",   "UnavailableInvalid",
        "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
        "UnavailableUpdating", "UnavailableOther"};
    return kNames[int(status)];
}

namespace {

std::string utc(std::time_t time) {
    // Time 0 gives "1970-01-01T00:00:00Z".
    return fmt::format("{:%FT%TZ}", fmt::gmtime(time));
}

} // namespace

SimulatedAnalytics::SimulatedAnalytics(std::filesystem::path logFile, std::optional<DependencyStatus> answer)
    : m_logFile(std::move(logFile)), m_answer(answer) {}

SimulatedAnalytics::~SimulatedAnalytics() {
    shutdown();
}

void SimulatedAnalytics::record(std::string text) {
    std::lock_guard lock(m_mutex);
    m_journal.push_back({std::move(text), std::this_thread::get_id()});
}

std::vector<SimulatedAnalytics::Call> SimulatedAnalytics::journal() const {
    std::lock_guard lock(m_mutex);
    return m_journal;
}

std::thread::id SimulatedAnalytics::workerThread() const {
    std::lock_guard lock(m_mutex);
    return m_worker ? m_worker->id() : std::thread::id();
}

std::shared_future<DependencyStatus> SimulatedAnalytics::checkAndFixDependencies() {
    // Journaled before the lock below is taken, because record() locks the same mutex and it is
    // not recursive.
    record("checkAndFixDependencies");
    auto promise = std::make_shared<std::promise<DependencyStatus>>();
    std::shared_future<DependencyStatus> answer = promise->get_future().share();
    std::lock_guard lock(m_mutex);
    // With no answer set, or after shutdown, the promise is stored, so the future stays pending
    // instead of reporting a broken promise.
    if (!m_answer || !m_worker) {
        m_unanswered.push_back(std::move(*promise));
    } else {
        m_worker->post([promise, status = *m_answer] { promise->set_value(status); });
    }
    return answer;
}

AnalyticsApp SimulatedAnalytics::defaultApp() {
    record("defaultApp");
    return {"[DEFAULT]"};
}

void SimulatedAnalytics::logEvent(const std::string& name) {
    record("logEvent " + name);
    std::lock_guard lock(m_mutex); // the worker may be going
    // The time is read here, at the call, and not when the worker gets to the line.
    if (m_worker) m_worker->post([this, name, time = std::time(nullptr)] { append(name, time); });
}

// Needs no lock, as it reads just the constant path.
void SimulatedAnalytics::append(const std::string& event, std::time_t time) const {
    nlohmann::json line = {{"event", event}, {"parameters", nlohmann::json::object()}, {"time", utc(time)}};
    std::error_code error;
    // The error is ignored here because a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(m_logFile.parent_path(), error);
    std::ofstream out(m_logFile, std::ios::app);
    out << line.dump() << '\n';
    if (!out.flush()) engine::Log::error("Analytics: cannot write " + m_logFile.string());
}

void SimulatedAnalytics::settle() {
    if (m_worker) m_worker->settle();
}

void SimulatedAnalytics::shutdown() {
    std::unique_ptr<engine::Worker> worker;
    {
        std::lock_guard lock(m_mutex);
        // A second shutdown, such as the destructor's after an explicit one, finds no worker and
        // does nothing.
        worker = std::move(m_worker);
    }
    worker.reset(); // the queued answers are sent first
}

} // namespace sdk::online
